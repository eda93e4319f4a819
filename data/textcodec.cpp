/*
 * Turns bytes into text and back: a UTF-8 or UTF-16 byte-order mark picks that encoding when
 * reading; otherwise GBK is used both ways, falling back to the local 8-bit codec when no GBK
 * converter is available.
 */
#include "data/textcodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace TextCodec {

QString decodeGbkText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringDecoder::Utf16, QStringDecoder::Flag::ConvertInitialBom);
        return utf16.decode(bytes);
    }
    QStringDecoder gbk("GBK");
    if (!gbk.isValid())
        return QString::fromLocal8Bit(bytes);
    return gbk.decode(bytes);
}

QByteArray encodeGbk(const QString &text)
{
    QStringEncoder gbk("GBK");
    if (!gbk.isValid())
        return text.toLocal8Bit();
    return gbk.encode(text);
}

} // namespace TextCodec
