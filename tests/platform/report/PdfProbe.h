#pragma once
// Reads back a PDF the report wrote, with poppler's command-line tools.

#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Dialogs.h"
#include "support/Hang.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QFont>
#include <QHash>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

namespace pdfprobe
{

inline QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(testenv::kHangMs))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Qt's PDF writer names each glyph by the lowest code point that shows it,
// and the CJK fonts share glyphs between radicals and ideographs: "页" comes
// back as the radical "⻚". This maps such radicals back to the ideograph
// drawn with the same glyph.
inline QString unifyRadicals(const QString &text)
{
    static const QHash<QChar, QChar> map = [] {
        QHash<QChar, QChar> m;
        const QRawFont font = QRawFont::fromFont(QFont(QStringLiteral("Noto Serif CJK SC")));
        QString ideographs, radicals;
        for (char16_t c = 0x4E00; c <= 0x9FFF; ++c)
            ideographs.append(QChar(c));
        for (char16_t c = 0x2E80; c <= 0x2FDF; ++c)
            radicals.append(QChar(c));
        const QList<quint32> ig = font.glyphIndexesForString(ideographs);
        const QList<quint32> rg = font.glyphIndexesForString(radicals);
        QHash<quint32, QChar> byGlyph;
        for (qsizetype i = 0; i < ig.size(); ++i)
            if (ig[i] != 0 && !byGlyph.contains(ig[i]))
                byGlyph.insert(ig[i], ideographs.at(i));
        for (qsizetype i = 0; i < rg.size(); ++i)
            if (byGlyph.contains(rg[i]))
                m.insert(radicals.at(i), byGlyph.value(rg[i]));
        return m;
    }();
    QString out = text;
    for (QChar &c : out)
        c = map.value(c, c);
    return out;
}

// The text of every page, in reading order; pages are separated by form feeds.
inline QStringList pages(const QString &pdf)
{
    QStringList out =
        unifyRadicals(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}))
            .split(QLatin1Char('\f'));
    if (!out.isEmpty() && out.last().trimmed().isEmpty())
        out.removeLast();
    return out;
}

inline int pageCount(const QString &pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Page size in points ("612 x 792").
inline QString pageSize(const QString &pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+)")).match(info);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The text layer exactly as a viewer's search or copy sees it (no radical
// mapping).
inline QString rawText(const QString &pdf)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// Every word of the text layer with its box, in points from the page's
// top-left corner.
struct Word {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
inline std::vector<Word> words(const QString &pdf)
{
    std::vector<Word> out;
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                       m.captured(4).toDouble()});
    }
    return out;
}

// Clicks a print button and saves its preview as the PDF file `pdf`, with no
// printer installed.
inline void printToPdf(QAbstractButton *button, const QString &pdf, bool printer = false)
{
    report::testing::setPrinterInstalled(printer);
    ui::testing::queueModal([pdf](QDialog *d) {
        auto *p = qobject_cast<report::ReportPreview *>(d);
        if (p) {
            ui::testing::queueFileName(pdf);
            p->tool(QStringLiteral("输出PDF"))->trigger();
        }
        return int(QDialog::Rejected);
    });
    button->click();
    report::testing::setPrinterInstalled(std::nullopt);
}

// Text with every run of blanks removed, so a test can look for "小计：1,234.50".
inline QString squeezed(const QString &text)
{
    QString t = text;
    t.remove(QRegularExpression(QStringLiteral("\\s+")));
    return t;
}

} // namespace pdfprobe
