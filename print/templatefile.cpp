/*
 * Reads and writes print templates as XML. Parsing goes through Reader, which walks the report,
 * page, background, band and object elements in order and checks each element's attributes against
 * a fixed list. It converts each value through a small set of typed helpers, and any unexpected
 * element, attribute or value throws TemplateError naming the file and the reader's current line.
 * Writing walks the template in the same order and leaves out several values that equal the
 * reader's defaults, so saved files rely on those defaults when read back.
 */
#include "print/templatefile.h"

#include "print/templateerror.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Gives the shortest text that reads back to the same double: 25.0 is written as "25" and 0.1 as
// "0.1".
QString number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

struct AlignName
{
    Qt::Alignment flag;
    const char *name;
};

// These name tables are shared by the reader and the writer, so each alignment and frame word is
// spelled in one place.
constexpr AlignName HorizontalNames[] = {
    {Qt::AlignLeft, "left"}, {Qt::AlignHCenter, "center"}, {Qt::AlignRight, "right"}};
constexpr AlignName VerticalNames[] = {
    {Qt::AlignTop, "top"}, {Qt::AlignVCenter, "center"}, {Qt::AlignBottom, "bottom"}};

struct SideName
{
    int side;
    const char *name;
};

constexpr SideName SideNames[] = {{ReportObject::LeftSide, "left"},
                                  {ReportObject::TopSide, "top"},
                                  {ReportObject::RightSide, "right"},
                                  {ReportObject::BottomSide, "bottom"}};

// Reads one file; every refusal names the file and the line.
class Reader
{
public:
    Reader(const QByteArray &xml, const QString &name)
        : m_xml(xml)
        , m_name(name)
    {
    }

    ReportTemplate read()
    {
        ReportTemplate report;
        // The first start element must be <report> with the expected format attribute. Anything
        // else, including an empty document, is refused as not a template.
        if (!m_xml.readNextStartElement())
            failNotOurs();
        if (m_xml.name() != QLatin1String("report")
            || m_xml.attributes().value(QLatin1String("format")) != TemplateFile::formatName())
            failNotOurs();
        // The version is checked before the attribute list, so a newer file with attributes this
        // reader lacks gets the upgrade message, not an unknown-attribute error. A missing version
        // counts as 1, and a negative one is refused by integer.
        const int version = integer(QStringLiteral("version"), 1);
        if (version > TemplateFile::formatVersion())
            fail(QStringLiteral("格式版本 %1 比本程序新，请升级程序").arg(version));
        checkAttributes({QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("name")});
        report.name = m_xml.attributes().value(QLatin1String("name")).toString();
        // Every child of <report> must be a <page>. The loop ends at </report> or on an XML error,
        // and the hasError check below tells the two apart.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("page"))
                report.pages.append(readPage());
            else
                failUnknownElement();
        }
        if (m_xml.hasError())
            failDamaged();
        // A well-formed file with no page is still refused, so a loaded template has at least one
        // page.
        if (report.pages.isEmpty())
            fail(QStringLiteral("没有页面（page）"));
        return report;
    }

private:
    ReportTemplate::Page readPage()
    {
        ReportTemplate::Page page;
        checkAttributes({QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("orientation"),
                         QStringLiteral("left"), QStringLiteral("top"), QStringLiteral("right"),
                         QStringLiteral("bottom")});
        // Width and height are required: a missing or negative value fails, while zero passes.
        page.setup.size = QSizeF(positive(QStringLiteral("width")), positive(QStringLiteral("height")));
        // Orientation defaults to portrait when the attribute is absent; any word other than
        // portrait or landscape fails.
        const QString orientation = text(QStringLiteral("orientation"), QStringLiteral("portrait"));
        if (orientation == QLatin1String("portrait"))
            page.setup.orientation = QPageLayout::Portrait;
        else if (orientation == QLatin1String("landscape"))
            page.setup.orientation = QPageLayout::Landscape;
        else
            failValue(QStringLiteral("orientation"), orientation);
        // Absent margins read as 0.
        page.setup.margins = QMarginsF(decimal(QStringLiteral("left"), 0), decimal(QStringLiteral("top"), 0),
                                       decimal(QStringLiteral("right"), 0), decimal(QStringLiteral("bottom"), 0));
        while (m_xml.readNextStartElement()) {
            // A background is accepted only before any band and only once. A later or second
            // <background> falls through to the band test and is refused as an unknown element.
            if (m_xml.name() == QLatin1String("background") && page.bands.isEmpty()
                && page.background.image.isEmpty()) {
                page.background = readBackground();
                continue;
            }
            if (m_xml.name() != QLatin1String("band"))
                failUnknownElement();
            const ReportBand band = readBand();
            // Each band type may appear once per page; a second band of a type already present
            // fails and names the type.
            if (page.band(band.type))
                fail(QStringLiteral("同一页面有两个 %1 区").arg(ReportBand::typeName(band.type)));
            page.bands.append(band);
        }
        return page;
    }

    ReportTemplate::Background readBackground()
    {
        ReportTemplate::Background background;
        checkAttributes({QStringLiteral("image"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("scale")});
        background.image = text(QStringLiteral("image"), QString());
        // The image attribute is required and must not be empty, because the writer treats an
        // empty image as no background and omits the element.
        if (background.image.isEmpty())
            failValue(QStringLiteral("image"), background.image);
        background.position = QPointF(decimal(QStringLiteral("x"), 0), decimal(QStringLiteral("y"), 0));
        // Scale defaults to 1; zero or a negative value fails.
        background.scale = decimal(QStringLiteral("scale"), 1);
        if (background.scale <= 0)
            failValue(QStringLiteral("scale"), text(QStringLiteral("scale"), QString()));
        // <background> must be empty. When it is, this call consumes its end tag.
        if (m_xml.readNextStartElement())
            failUnknownElement();
        return background;
    }

    ReportBand readBand()
    {
        ReportBand band;
        checkAttributes({QStringLiteral("type"), QStringLiteral("height"), QStringLiteral("dataset"),
                         QStringLiteral("maxrows"), QStringLiteral("fillempty")});
        const QString type = text(QStringLiteral("type"), QString());
        const auto parsed = ReportBand::typeFromName(type);
        if (!parsed)
            failValue(QStringLiteral("type"), type);
        band.type = *parsed;
        // Band height is required and may be zero but not negative.
        band.height = positive(QStringLiteral("height"));
        band.dataSet = text(QStringLiteral("dataset"), QString());
        // Absent maxrows reads as 0, which the writer also leaves out. fillempty must be exactly
        // true or false.
        band.maxRows = integer(QStringLiteral("maxrows"), 0);
        band.fillEmptyRows = boolean(QStringLiteral("fillempty"));
        // A data band with an absent or empty dataset attribute is bound to "从表".
        if (band.type == ReportBand::Type::MasterData && band.dataSet.isEmpty())
            band.dataSet = QStringLiteral("从表");
        // Every child of <band> is read as an object, and readObject refuses unknown element
        // names.
        while (m_xml.readNextStartElement())
            band.objects.append(readObject());
        return band;
    }

    ReportObject readObject()
    {
        ReportObject object;
        const QStringView element = m_xml.name();
        if (element == QLatin1String("text")) {
            checkAttributes({QStringLiteral("name"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("width"),
                             QStringLiteral("height"), QStringLiteral("font"), QStringLiteral("size"),
                             QStringLiteral("bold"), QStringLiteral("align"), QStringLiteral("valign"),
                             QStringLiteral("wrap"), QStringLiteral("frame"), QStringLiteral("linewidth"),
                             QStringLiteral("format")});
            object.type = ReportObject::Type::Text;
            object.name = text(QStringLiteral("name"), QString());
            // Text and rect boxes take x and y with a default of 0, and a required width and
            // height.
            object.geometry = QRectF(decimal(QStringLiteral("x"), 0), decimal(QStringLiteral("y"), 0),
                                     positive(QStringLiteral("width")), positive(QStringLiteral("height")));
            object.fontFamily = text(QStringLiteral("font"), QString());
            // Font size defaults to 10; zero or a negative value fails.
            object.fontSize = decimal(QStringLiteral("size"), 10);
            if (object.fontSize <= 0)
                failValue(QStringLiteral("size"), text(QStringLiteral("size"), QString()));
            object.bold = boolean(QStringLiteral("bold"));
            // A missing align reads as left and a missing valign as vertical centre; the two flags
            // are OR-ed into one alignment.
            object.alignment = alignment(QStringLiteral("align"), HorizontalNames, Qt::AlignLeft)
                               | alignment(QStringLiteral("valign"), VerticalNames, Qt::AlignVCenter);
            object.wordWrap = boolean(QStringLiteral("wrap"));
            object.frame = frame();
            object.lineWidth = decimal(QStringLiteral("linewidth"), 0.2);
            object.format = text(QStringLiteral("format"), QString());
            // The element's character content becomes the expression text. A child element inside
            // <text> raises an XML error, which is reported as damage with its line. Reading the
            // text also consumes </text>, so this branch returns before the empty-element check
            // below.
            object.text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (m_xml.hasError())
                failDamaged();
            return object;
        }
        if (element == QLatin1String("line")) {
            checkAttributes({QStringLiteral("name"), QStringLiteral("x1"), QStringLiteral("y1"), QStringLiteral("x2"),
                             QStringLiteral("y2"), QStringLiteral("linewidth")});
            object.type = ReportObject::Type::Line;
            object.name = text(QStringLiteral("name"), QString());
            // A line is stored as the rectangle from (x1, y1) to (x2, y2) without normalizing, so
            // the writer's left and right give back x1 and x2. For example, x1=50 and x2=10 give
            // left 50, width -40 and right 10.
            object.geometry = QRectF(QPointF(decimal(QStringLiteral("x1"), 0), decimal(QStringLiteral("y1"), 0)),
                                     QPointF(decimal(QStringLiteral("x2"), 0), decimal(QStringLiteral("y2"), 0)));
            object.lineWidth = decimal(QStringLiteral("linewidth"), 0.2);
        } else if (element == QLatin1String("rect")) {
            checkAttributes({QStringLiteral("name"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("width"),
                             QStringLiteral("height"), QStringLiteral("linewidth")});
            object.type = ReportObject::Type::Rectangle;
            object.name = text(QStringLiteral("name"), QString());
            object.geometry = QRectF(decimal(QStringLiteral("x"), 0), decimal(QStringLiteral("y"), 0),
                                     positive(QStringLiteral("width")), positive(QStringLiteral("height")));
            object.lineWidth = decimal(QStringLiteral("linewidth"), 0.2);
        } else {
            failUnknownElement();
        }
        // Line and rect must be empty elements. Any child is refused, and when there is none this
        // call consumes the end tag.
        if (m_xml.readNextStartElement())
            failUnknownElement();
        return object;
    }

    QString text(const QString &attribute, const QString &fallback) const
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        // hasAttribute separates a missing attribute, which gets the fallback, from one that is
        // present but empty, which returns an empty string.
        return attributes.hasAttribute(attribute) ? attributes.value(attribute).toString() : fallback;
    }

    double decimal(const QString &attribute, double fallback)
    {
        // An empty value counts as absent and gets the fallback. Text that is not a number, or
        // that parses to infinity or NaN, fails.
        const QString value = text(attribute, QString());
        if (value.isEmpty())
            return fallback;
        bool ok = false;
        const double parsed = value.toDouble(&ok);
        if (!ok || !std::isfinite(parsed))
            failValue(attribute, value);
        return parsed;
    }

    double positive(const QString &attribute)
    {
        // A fallback of -1 makes a missing attribute fail just like a negative one, while 0 is
        // accepted.
        const double value = decimal(attribute, -1);
        if (value < 0)
            failValue(attribute, text(attribute, QString()));
        return value;
    }

    int integer(const QString &attribute, int fallback)
    {
        const QString value = text(attribute, QString());
        if (value.isEmpty())
            return fallback;
        bool ok = false;
        const int parsed = value.toInt(&ok);
        // The value must be a whole number and not negative, so "2.5" and "-1" both fail.
        if (!ok || parsed < 0)
            failValue(attribute, value);
        return parsed;
    }

    bool boolean(const QString &attribute)
    {
        // A missing attribute means false. Only the exact lowercase words true and false are
        // accepted, so "True" or "1" fails.
        const QString value = text(attribute, QStringLiteral("false"));
        if (value == QLatin1String("true"))
            return true;
        if (value != QLatin1String("false"))
            failValue(attribute, value);
        return false;
    }

    template<size_t N>
    Qt::Alignment alignment(const QString &attribute, const AlignName (&names)[N], Qt::Alignment fallback)
    {
        const QString value = text(attribute, QString());
        if (value.isEmpty())
            return fallback;
        // Only the exact names in the given table match, and the matching entry's flag is
        // returned.
        for (const AlignName &entry : names) {
            if (value == QLatin1String(entry.name))
                return entry.flag;
        }
        // failValue never returns, so no return statement follows the loop.
        failValue(attribute, value);
    }

    int frame()
    {
        const QString value = text(QStringLiteral("frame"), QString());
        // The single word all stands for every side. Otherwise a space-separated list of side
        // names is OR-ed together, so "left bottom" gives LeftSide|BottomSide. An absent or empty
        // attribute gives NoFrame.
        if (value == QLatin1String("all"))
            return ReportObject::AllSides;
        int sides = ReportObject::NoFrame;
        for (const QString &word : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            bool known = false;
            for (const SideName &entry : SideNames) {
                if (word == QLatin1String(entry.name)) {
                    sides |= entry.side;
                    known = true;
                }
            }
            // A word that matches no side, including all inside a list, fails and quotes the whole
            // attribute value.
            if (!known)
                failValue(QStringLiteral("frame"), value);
        }
        return sides;
    }

    void checkAttributes(const QStringList &known)
    {
        // Every attribute present must be one of the element's known names, so a misspelled
        // attribute is refused rather than ignored and left at its default.
        for (const QXmlStreamAttribute &attribute : m_xml.attributes()) {
            if (!known.contains(attribute.name().toString()))
                fail(QStringLiteral("<%1> 不认识属性 %2").arg(m_xml.name().toString(), attribute.name().toString()));
        }
    }

    [[noreturn]] void failNotOurs()
    {
        // A broken XML file reports damage with the parser's message rather than the plainer
        // not-a-template text.
        if (m_xml.hasError())
            failDamaged();
        throw TemplateError(QStringLiteral("文件“%1”不是本系统的打印模板，无法载入。").arg(m_name));
    }

    [[noreturn]] void failDamaged()
    {
        throw TemplateError(QStringLiteral("打印模板“%1”已损坏，无法载入（第 %2 行：%3）。")
                                .arg(m_name)
                                .arg(m_xml.lineNumber())
                                .arg(m_xml.errorString()));
    }

    [[noreturn]] void failUnknownElement()
    {
        if (m_xml.hasError())
            failDamaged();
        fail(QStringLiteral("不认识的元素 <%1>").arg(m_xml.name().toString()));
    }

    [[noreturn]] void failValue(const QString &attribute, const QString &value)
    {
        fail(QStringLiteral("%1=\"%2\" 不是有效的值").arg(attribute, value));
    }

    [[noreturn]] void fail(const QString &what)
    {
        // Every content error carries the reader's current line, so the place can be found in the
        // file.
        throw TemplateError(
            QStringLiteral("打印模板“%1”有错误，无法载入（第 %2 行：%3）。").arg(m_name).arg(m_xml.lineNumber()).arg(what));
    }

    QXmlStreamReader m_xml;
    QString m_name;
};

void writeAlignment(QXmlStreamWriter &xml, Qt::Alignment alignment)
{
    for (const AlignName &entry : HorizontalNames) {
        // A horizontal part is written only when it equals center or right. Left is the reader's
        // default and is left out, as is vertical centre below, so AlignRight|AlignVCenter writes
        // align="right" and no valign.
        if ((alignment & Qt::AlignHorizontal_Mask) == entry.flag && entry.flag != Qt::AlignLeft)
            xml.writeAttribute(QStringLiteral("align"), QLatin1String(entry.name));
    }
    for (const AlignName &entry : VerticalNames) {
        if ((alignment & Qt::AlignVertical_Mask) == entry.flag && entry.flag != Qt::AlignVCenter)
            xml.writeAttribute(QStringLiteral("valign"), QLatin1String(entry.name));
    }
}

QString frameText(int frame)
{
    // AllSides is written as all; any other combination lists its sides in table order, so
    // TopSide|LeftSide gives "left top".
    if (frame == ReportObject::AllSides)
        return QStringLiteral("all");
    QStringList words;
    for (const SideName &entry : SideNames) {
        if (frame & entry.side)
            words.append(QLatin1String(entry.name));
    }
    return words.join(QLatin1Char(' '));
}

void writeObject(QXmlStreamWriter &xml, const ReportObject &object)
{
    const QRectF &box = object.geometry;
    // Text is opened as a full element because it carries character content; lines and rectangles
    // are empty elements whose attributes follow.
    switch (object.type) {
    case ReportObject::Type::Text:
        xml.writeStartElement(QStringLiteral("text"));
        break;
    case ReportObject::Type::Line:
        xml.writeEmptyElement(QStringLiteral("line"));
        break;
    case ReportObject::Type::Rectangle:
        xml.writeEmptyElement(QStringLiteral("rect"));
        break;
    }
    if (!object.name.isEmpty())
        xml.writeAttribute(QStringLiteral("name"), object.name);
    // Lines write the two corners of the unnormalized rectangle, matching how the reader built it.
    if (object.type == ReportObject::Type::Line) {
        xml.writeAttribute(QStringLiteral("x1"), number(box.left()));
        xml.writeAttribute(QStringLiteral("y1"), number(box.top()));
        xml.writeAttribute(QStringLiteral("x2"), number(box.right()));
        xml.writeAttribute(QStringLiteral("y2"), number(box.bottom()));
    } else {
        xml.writeAttribute(QStringLiteral("x"), number(box.x()));
        xml.writeAttribute(QStringLiteral("y"), number(box.y()));
        xml.writeAttribute(QStringLiteral("width"), number(box.width()));
        xml.writeAttribute(QStringLiteral("height"), number(box.height()));
    }
    // Lines and rectangles always write linewidth and stop here; the font and text attributes
    // below apply only to text.
    if (object.type != ReportObject::Type::Text) {
        xml.writeAttribute(QStringLiteral("linewidth"), number(object.lineWidth));
        return;
    }
    if (!object.fontFamily.isEmpty())
        xml.writeAttribute(QStringLiteral("font"), object.fontFamily);
    xml.writeAttribute(QStringLiteral("size"), number(object.fontSize));
    if (object.bold)
        xml.writeAttribute(QStringLiteral("bold"), QStringLiteral("true"));
    writeAlignment(xml, object.alignment);
    if (object.wordWrap)
        xml.writeAttribute(QStringLiteral("wrap"), QStringLiteral("true"));
    // A framed text always writes its linewidth; an unframed one writes it only when it differs
    // from a default-constructed ReportObject's.
    if (object.frame != ReportObject::NoFrame) {
        xml.writeAttribute(QStringLiteral("frame"), frameText(object.frame));
        xml.writeAttribute(QStringLiteral("linewidth"), number(object.lineWidth));
    } else if (object.lineWidth != ReportObject().lineWidth) {
        xml.writeAttribute(QStringLiteral("linewidth"), number(object.lineWidth));
    }
    if (!object.format.isEmpty())
        xml.writeAttribute(QStringLiteral("format"), object.format);
    // The expression text becomes the element's character content, escaped by QXmlStreamWriter.
    xml.writeCharacters(object.text);
    xml.writeEndElement();
}

} // namespace

QString TemplateFile::formatName()
{
    return QStringLiteral("qhck-report");
}

int TemplateFile::formatVersion()
{
    return 1;
}

ReportTemplate TemplateFile::load(const QString &path)
{
    QFile file(path);
    // A missing path or a directory is reported as not existing before any open attempt, apart
    // from open failures such as lacking permission.
    if (!QFileInfo(path).isFile())
        throw TemplateError(QStringLiteral("打印模板“%1”不存在。").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw TemplateError(QStringLiteral("打印模板“%1”无法读取：%2").arg(path, file.errorString()));
    // The path serves as the name in every error message the reader throws.
    return parse(file.readAll(), path);
}

ReportTemplate TemplateFile::parse(const QByteArray &xml, const QString &name)
{
    return Reader(xml, name).read();
}

QByteArray TemplateFile::toXml(const ReportTemplate &report)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("report"));
    xml.writeAttribute(QStringLiteral("format"), formatName());
    xml.writeAttribute(QStringLiteral("version"), QString::number(formatVersion()));
    if (!report.name.isEmpty())
        xml.writeAttribute(QStringLiteral("name"), report.name);
    for (const ReportTemplate::Page &page : report.pages) {
        xml.writeStartElement(QStringLiteral("page"));
        xml.writeAttribute(QStringLiteral("width"), number(page.setup.size.width()));
        xml.writeAttribute(QStringLiteral("height"), number(page.setup.size.height()));
        xml.writeAttribute(QStringLiteral("orientation"), page.setup.orientation == QPageLayout::Landscape
                                                              ? QStringLiteral("landscape")
                                                              : QStringLiteral("portrait"));
        xml.writeAttribute(QStringLiteral("left"), number(page.setup.margins.left()));
        xml.writeAttribute(QStringLiteral("top"), number(page.setup.margins.top()));
        xml.writeAttribute(QStringLiteral("right"), number(page.setup.margins.right()));
        xml.writeAttribute(QStringLiteral("bottom"), number(page.setup.margins.bottom()));
        // A background element is written only when an image is set, and before the bands, which
        // is the only place the reader accepts it.
        if (!page.background.image.isEmpty()) {
            xml.writeEmptyElement(QStringLiteral("background"));
            xml.writeAttribute(QStringLiteral("image"), page.background.image);
            xml.writeAttribute(QStringLiteral("x"), number(page.background.position.x()));
            xml.writeAttribute(QStringLiteral("y"), number(page.background.position.y()));
            xml.writeAttribute(QStringLiteral("scale"), number(page.background.scale));
        }
        for (const ReportBand &band : page.bands) {
            xml.writeStartElement(QStringLiteral("band"));
            xml.writeAttribute(QStringLiteral("type"), ReportBand::typeName(band.type));
            xml.writeAttribute(QStringLiteral("height"), number(band.height));
            // An empty dataset, zero maxrows and false fillempty are left out, and the reader's
            // defaults give them back. A data band with no dataset reads back bound to "从表".
            if (!band.dataSet.isEmpty())
                xml.writeAttribute(QStringLiteral("dataset"), band.dataSet);
            if (band.maxRows > 0)
                xml.writeAttribute(QStringLiteral("maxrows"), QString::number(band.maxRows));
            if (band.fillEmptyRows)
                xml.writeAttribute(QStringLiteral("fillempty"), QStringLiteral("true"));
            for (const ReportObject &object : band.objects)
                writeObject(xml, object);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

void TemplateFile::save(const ReportTemplate &report, const QString &path)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure at
    // open or commit leaves any existing template in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw TemplateError(QStringLiteral("无法写入打印模板“%1”：%2").arg(path, file.errorString()));
    file.write(toXml(report));
    if (!file.commit())
        throw TemplateError(QStringLiteral("无法写入打印模板“%1”：%2").arg(path, file.errorString()));
}
