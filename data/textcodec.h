#pragma once

#include <QByteArray>
#include <QString>

// Text files meant for people (settings, condition lists, CSV) are GBK.
// Reading also accepts UTF-8 and UTF-16 files that carry a byte-order mark.
namespace TextCodec {

QString decodeGbkText(const QByteArray &bytes);
QByteArray encodeGbk(const QString &text);

} // namespace TextCodec
