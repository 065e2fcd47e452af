/*
 * Reads and writes the print settings kept in reportset, GridSet, Report and xtglb, turning rows
 * into the report's structures and back. The readers go through glmk::ExecSql and answer a failed
 * read with a status, an empty result or a default; the writers open a connection with
 * glmk::OpenData, decline when it is read-only and turn a db::Error into false. savePageSettings
 * is the counterpart of readPageSettingsElements and readPrintColumnSettings. Widths are listed as
 * they print, so saving must map them back with the same printScale and onPaper as the listing, or
 * an untouched width would be stored as a changed one.
 */
#include "shared/print/LayoutStore.h"

#include "platform/grid/FlexGrid.h"
#include "platform/report/Fonts.h"
#include "platform/ui/Colors.h"
#include "shared/DatabaseSetup.h"
#include "shared/Glmk.h"

#include <cmath>
#include <limits>

namespace print
{
namespace
{

// Names the title's row in reportset for both the reading and the saving of the page settings, so
// the two cannot drift apart.
const char *const kTitleKey = "PageHeader_bt";

// The width scale of a window's printed cells, from its Detail_Grid font
// (see report::PrintColumn); 1 without that row.
double printScale(const QString &formName)
{
    glmk::SqlResult r = glmk::ExecSql(QStringLiteral("SELECT Font_Name, Font_Size, Font_Bold FROM reportset WHERE "
                                                     "frmName=? AND obj='Detail_Grid' ORDER BY id LIMIT 1"),
                                      {formName});
    if (!r.ok() || r.rs().recordCount() == 0)
        return 1.0;
    r.rs().moveFirst();
    // A failed read, a missing row and a size of zero or less all end in scale 1, which leaves the
    // shipped widths as they are.
    const int size = int(r.rs().integer(QStringLiteral("Font_Size")));
    if (size <= 0)
        return 1.0;
    return ui::columnScale(report::twipsFont(r.rs().text(QStringLiteral("Font_Name")), size,
                                             r.rs().integer(QStringLiteral("Font_Bold")) != 0),
                           1.0);
}

// A shipped print width as it prints: what the page settings show of it.
double onPaper(double shipped, double scale)
{
    // Rounding to a whole number makes the listed width repeatable: 1001 at scale 1.25 is 1251.25
    // and becomes 1251, and savePageSettings compares the typed number with exactly this result.
    return std::round(shipped * scale);
}

// A column of a layout row as a 16-bit number; false when it is empty, not a
// number or out of range, which makes the whole layout unusable.
bool int16(const db::Recordset &rs, const char *name, int &out)
{
    const QVariant v = rs.value(QString::fromLatin1(name));
    if (!v.isValid() || v.isNull())
        return false;
    bool ok = false;
    // The range is tested on the double, before the cast, because converting an out-of-range
    // double to int is undefined. A fraction is cut towards zero: 12.7 gives 12, while 32767.5 is
    // already refused.
    const double d = v.toDouble(&ok);
    if (!ok || d < std::numeric_limits<qint16>::min() || d > std::numeric_limits<qint16>::max())
        return false;
    out = int(d);
    return true;
}

// Fails on Null or a missing value but accepts an empty string; on failure out keeps what it held.
bool textOf(const db::Recordset &rs, const char *name, QString &out)
{
    const QVariant v = rs.value(QString::fromLatin1(name));
    if (!v.isValid() || v.isNull())
        return false;
    out = v.toString();
    return true;
}

bool flagOf(const db::Recordset &rs, const char *name, bool &out)
{
    const QVariant v = rs.value(QString::fromLatin1(name));
    if (!v.isValid() || v.isNull())
        return false;
    // Any number other than zero counts as set, so 1 and -1 both give true; text that is not a
    // number converts to 0 and gives false.
    out = v.toDouble() != 0;
    return true;
}

bool readRow(const db::Recordset &rs, report::LayoutRow &r)
{
    bool wrap = false;
    // The chain stops at the first field that fails, leaving the rest of r unfilled, so a caller
    // must discard the row when this returns false.
    bool ok = textOf(rs, "obj", r.obj) && textOf(rs, "obj_Name", r.obj_Name) && flagOf(rs, "visble", r.visble) &&
              int16(rs, "Left", r.Left) && int16(rs, "top", r.top) && int16(rs, "Height", r.Height) &&
              int16(rs, "Width", r.Width) && int16(rs, "Font_Size", r.Font_Size) &&
              textOf(rs, "Font_Name", r.Font_Name) && flagOf(rs, "Font_Bold", r.Font_Bold) &&
              flagOf(rs, "Font_WordWrap", wrap) && int16(rs, "VerticalAlignment", r.VerticalAlignment) &&
              int16(rs, "Alignment", r.Alignment) && int16(rs, "x1", r.x1) && int16(rs, "x2", r.x2) &&
              int16(rs, "y1", r.y1) && int16(rs, "y2", r.y2) && int16(rs, "Lineweight", r.Lineweight) &&
              int16(rs, "LineStyle", r.LineStyle);
    // The layout row carries the wrap flag as the text True or False, unlike Font_Bold, which is
    // filled as a flag directly.
    r.Font_WordWrap = wrap ? QStringLiteral("True") : QStringLiteral("False");
    return ok;
}

// Keeps Null apart from 0, so that a margin nobody has set is not taken for a margin of zero.
std::optional<double> optionalNumber(const db::Recordset &rs, const char *name)
{
    const QVariant v = rs.value(QString::fromLatin1(name));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toDouble();
}

// The way back from optionalNumber: an unset value becomes an invalid QVariant, bound as Null.
// storePageSetup writes that Null to the column, whereas COALESCE in savePageSettings takes it as
// a sign to keep the stored value.
QVariant orNull(const std::optional<double> &v)
{
    return v ? QVariant(*v) : QVariant();
}

QVariant orNull(const std::optional<int> &v)
{
    return v ? QVariant(*v) : QVariant();
}

QString widthText(double w)
{
    // Fifteen significant digits without trailing zeros: 1250.0 is listed as 1250, and a whole
    // width of ordinary size comes back unchanged when the text is parsed on saving.
    return QString::number(w, 'g', 15);
}

} // namespace

LayoutRead readLayout(const QString &formName)
{
    LayoutRead out;
    glmk::SqlResult r =
        glmk::ExecSql(QStringLiteral("SELECT * FROM reportset WHERE frmName=? ORDER BY id"), {formName});
    if (!r.ok()) {
        out.status = LayoutRead::ReadError;
        out.error = r.error();
        return out;
    }
    db::Recordset &rs = r.rs();
    if (rs.recordCount() == 0) {
        out.status = LayoutRead::NoRows;
        return out;
    }
    // More rows than the report has room for rejects the layout as a whole rather than cutting it
    // short; fewer rows are accepted.
    if (rs.recordCount() > report::kLayoutRows) {
        out.status = LayoutRead::Unusable;
        return out;
    }
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        report::LayoutRow row;
        if (!readRow(rs, row)) {
            out.status = LayoutRead::Unusable;
            // Rows read before the bad one are dropped, so an Unusable result never hands out half
            // a layout.
            out.rows.clear();
            return out;
        }
        out.rows.push_back(row);
    }
    out.status = LayoutRead::Ok;
    return out;
}

// Matches obj exactly, letter case included. Rows sharing an obj all get the text, and a text
// without a row is ignored.
void applyTexts(std::vector<report::LayoutRow> &rows, const QHash<QString, QString> &texts)
{
    for (report::LayoutRow &r : rows) {
        auto it = texts.find(r.obj);
        if (it != texts.end())
            r.obj_Name = it.value();
    }
}

// Returns true once the commit went through, even if no row matched a text; false means a
// read-only file or a database error. All updates share one transaction, so a failure midway
// commits none of them.
bool storeTexts(const QString &formName, const QHash<QString, QString> &texts)
{
    try {
        auto conn = glmk::OpenData();
        if (conn->isReadOnly())
            return false;
        db::Transaction tx(*conn);
        db::Recordset rs =
            conn->query(QStringLiteral("SELECT id, obj FROM reportset WHERE frmName=? ORDER BY id"), {formName});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString obj = rs.text(QStringLiteral("obj"));
            auto it = texts.find(obj);
            if (it == texts.end())
                continue;
            conn->exec(QStringLiteral("UPDATE reportset SET obj_Name=? WHERE id=?"),
                       {it.value(), rs.value(QStringLiteral("id"))});
        }
        tx.commit();
        return true;
    } catch (const db::Error &) {
        return false;
    }
}

std::vector<report::PrintColumn> readPrintColumns(const QString &formName, const QString &gridName)
{
    std::vector<report::PrintColumn> out;
    glmk::SqlResult r = glmk::ExecSql(
        QStringLiteral("SELECT PrintWidth, PrintWidth_Sys, PrintSign, ColsSign FROM GridSet WHERE FormName=? AND "
                       "GridName=? ORDER BY Cols, id"),
        {formName, gridName});
    if (!r.ok())
        return out;
    // As the grid is laid out: without a column it no longer has.
    const QStringList dropped = dbsetup::droppedLayoutKeys(formName, gridName);
    // The result is positional: sorting by Cols and skipping dropped keys keeps its entries in
    // step with the grid's columns. An entry left in for a dropped column would shift every later
    // width and print flag by one.
    for (r.rs().moveFirst(); !r.rs().eof(); r.rs().moveNext()) {
        if (dropped.contains(r.rs().text(QStringLiteral("ColsSign")), Qt::CaseInsensitive))
            continue;
        report::PrintColumn c;
        c.width = r.rs().number(QStringLiteral("PrintWidth"));
        // As on screen: a width other than the shipped one is the user's.
        const QVariant shipped = r.rs().value(QStringLiteral("PrintWidth_Sys"));
        // With a shipped width of 1200, a PrintWidth of 1200 gives false and 1300 gives true;
        // without a shipped width there is nothing to compare with and the result is false.
        c.stored = !shipped.isNull() && shipped.toDouble() != c.width;
        // A Null print sign leaves c.sign at its initial value instead of reading as not printed.
        if (!r.rs().isNull(QStringLiteral("PrintSign")))
            c.sign = r.rs().number(QStringLiteral("PrintSign")) != 0;
        out.push_back(c);
    }
    return out;
}

std::optional<report::CompanyLines> readCompanyLines()
{
    glmk::SqlResult r = glmk::ExecSql(QStringLiteral("SELECT * FROM xtglb ORDER BY id LIMIT 1"));
    if (!r.ok() || r.rs().recordCount() == 0)
        return std::nullopt;
    db::Recordset &rs = r.rs();
    rs.moveFirst();
    report::CompanyLines c;
    c.sfdy = int(rs.integer(QStringLiteral("sfdy")));
    c.dwmc = rs.text(QStringLiteral("dwmc"));
    c.dwdz = rs.text(QStringLiteral("dwdz"));
    c.lxr = rs.text(QStringLiteral("lxr"));
    c.lxrdh = rs.text(QStringLiteral("lxrdh"));
    c.bz = rs.text(QStringLiteral("bz"));
    return c;
}

std::optional<report::PageSetup> readPageSetup(const QString &designer)
{
    glmk::SqlResult r = glmk::ExecSql(QStringLiteral("SELECT * FROM Report WHERE frmName=? ORDER BY id"), {designer});
    if (!r.ok() || r.rs().recordCount() == 0)
        return std::nullopt;
    db::Recordset &rs = r.rs();
    // When several rows carry the same frmName, the one with the lowest id is used, whereas
    // storePageSetup updates them all.
    rs.moveFirst();
    report::PageSetup s;
    s.topMargin = optionalNumber(rs, "TopMargin");
    s.leftMargin = optionalNumber(rs, "LeftMargin");
    s.bottomMargin = optionalNumber(rs, "BottomMargin");
    s.rightMargin = optionalNumber(rs, "RightMargin");
    if (auto v = optionalNumber(rs, "PaperSize"))
        s.paperSize = int(*v);
    if (auto v = optionalNumber(rs, "Orientation"))
        s.orientation = int(*v);
    return s;
}

// False has two forms: a database error fills error, while a read-only file or a frmName without a
// row leaves it untouched. An unset member of setup overwrites its column with Null.
bool storePageSetup(const QString &designer, const report::PageSetup &setup, QString *error)
{
    try {
        auto conn = glmk::OpenData();
        if (conn->isReadOnly())
            return false;
        return conn->exec(QStringLiteral("UPDATE Report SET TopMargin=?, LeftMargin=?, BottomMargin=?, RightMargin=?, "
                                         "PaperSize=?, Orientation=? WHERE frmName=?"),
                          {orNull(setup.topMargin), orNull(setup.leftMargin), orNull(setup.bottomMargin),
                           orNull(setup.rightMargin), orNull(setup.paperSize), orNull(setup.orientation), designer}) >
               0;
    } catch (const db::Error &e) {
        if (error)
            *error = glmk::WriteFailureMessage(QStringLiteral("纸张选择"), e);
        return false;
    }
}

PageSettingsElements readPageSettingsElements(const QString &formName)
{
    PageSettingsElements out;
    glmk::SqlResult r =
        glmk::ExecSql(QStringLiteral("SELECT * FROM reportset WHERE frmName=? ORDER BY id"), {formName});
    if (!r.ok())
        return out;
    db::Recordset &rs = r.rs();
    rs.moveFirst();
    if (rs.find(QStringLiteral("obj"), QString::fromLatin1(kTitleKey))) {
        TitleSetting t;
        t.text = rs.text(QStringLiteral("obj_Name")).trimmed();
        t.fontName = rs.text(QStringLiteral("Font_Name")).trimmed();
        // A Null size stays unset rather than becoming 0; savePageSettings then passes Null for it
        // and keeps the column as it is.
        if (!rs.isNull(QStringLiteral("Font_Size")))
            t.fontSize = int(rs.integer(QStringLiteral("Font_Size")));
        t.bold = rs.number(QStringLiteral("Font_Bold")) != 0;
        out.title = t;
    }
    for (const char *key : {"PageFooter_field1", "PageFooter_field2", "PageFooter_field3", "PageFooter_field4",
                            "Detail_GridLine", "PageFooter_prtline2"}) {
        // Each search goes back to the first row, because the keys here need not follow the order
        // of the rows. A key without a row gets no entry, which keeps a missing element apart from
        // one switched off.
        rs.moveFirst();
        if (rs.find(QStringLiteral("obj"), QString::fromLatin1(key)))
            out.switches.insert(QString::fromLatin1(key), rs.number(QStringLiteral("visble")) != 0);
    }
    return out;
}

std::vector<PrintColumnSetting> readPrintColumnSettings(const QString &formName, const QString &gridName, bool defaults,
                                                        bool withRowNumbers)
{
    std::vector<PrintColumnSetting> out;
    QString sql = QStringLiteral("SELECT * FROM GridSet WHERE FormName=? AND GridName=? AND Visible<>0");
    if (!withRowNumbers)
        sql += QStringLiteral(" AND Cols>0");
    sql += QStringLiteral(" ORDER BY Cols, id");
    glmk::SqlResult r = glmk::ExecSql(sql, {formName, gridName});
    if (!r.ok())
        return out;
    db::Recordset &rs = r.rs();
    // With defaults set, the same settings are filled from the shipped columns, so a caller can
    // show them without anything being written.
    const QString width = defaults ? QStringLiteral("PrintWidth_Sys") : QStringLiteral("PrintWidth");
    const QString sign = defaults ? QStringLiteral("PrintSign_Sys") : QStringLiteral("PrintSign");
    const double scale = printScale(formName);
    // As the grid is laid out: without a column it no longer has.
    const QStringList dropped = dbsetup::droppedLayoutKeys(formName, gridName);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (dropped.contains(rs.text(QStringLiteral("ColsSign")), Qt::CaseInsensitive))
            continue;
        PrintColumnSetting c;
        c.cols = int(rs.integer(QStringLiteral("Cols")));
        c.colName = rs.text(QStringLiteral("ColName"));
        if (!rs.isNull(width)) {
            // Listed as printed: a shipped width as wide as the font prints it.
            const double w = rs.number(width);
            // At scale 1.25 a shipped 1000 stored as 1000 is listed as 1250, while a user's 1100
            // is listed as 1100. With defaults the width read is the shipped one itself and is
            // scaled. A row without a shipped width counts as shipped here, but the next statement
            // leaves its width unscaled.
            const bool shipped = defaults || rs.isNull(QStringLiteral("PrintWidth_Sys")) ||
                                 rs.number(QStringLiteral("PrintWidth_Sys")) == w;
            c.width = widthText(shipped && !rs.isNull(QStringLiteral("PrintWidth_Sys")) ? onPaper(w, scale) : w);
        }
        if (!rs.isNull(sign))
            c.printed = rs.number(sign) != 0;
        out.push_back(c);
    }
    return out;
}

bool savePageSettings(const QString &formName, const QString &gridName, const std::vector<PrintColumnSetting> &columns,
                      const std::optional<TitleSetting> &title, const Switches &switches, QString *error)
{
    try {
        auto conn = glmk::OpenData();
        if (conn->isReadOnly()) {
            if (error)
                *error = QStringLiteral("read-only");
            return false;
        }
        // This must be the scale readPrintColumnSettings listed the widths with; any other would
        // stop an untouched shipped width from being recognised below.
        const double scale = printScale(formName);
        db::Transaction tx(*conn);
        db::Recordset grid = conn->query(
            QStringLiteral(
                "SELECT id, Cols, PrintWidth_Sys FROM GridSet WHERE FormName=? AND GridName=? AND Visible<>0 "
                "ORDER BY Cols, id"),
            {formName, gridName});
        for (const PrintColumnSetting &c : columns) {
            grid.moveFirst();
            // Columns are matched by their Cols number, not by their place in the list; a number
            // without a visible row is passed over and the rest are still saved.
            if (!grid.find([&](const db::Recordset &rs) { return rs.integer(QStringLiteral("Cols")) == c.cols; }))
                continue;
            bool isNumber = false;
            // Read as the grid reads a number (thousands commas, no "nan" or "inf").
            double width = ui::parseGridNumber(c.width, &isNumber);
            const QVariant shipped = grid.value(QStringLiteral("PrintWidth_Sys"));
            // With 1000 shipped and scale 1.25, a typed 1250 is stored as 1000, a typed 1000 as
            // 1001 and a typed 1100 as 1100. At scale 1 a typed 1000 meets the first test and
            // stays 1000.
            if (isNumber && !shipped.isNull()) {
                // The shipped width as listed stays the shipped one; the
                // shipped number typed for what it prints as is one twip off
                // it, so that it is not read back as the shipped width.
                if (width == onPaper(shipped.toDouble(), scale))
                    width = shipped.toDouble();
                else if (width == shipped.toDouble() && onPaper(width, scale) != width)
                    width += 1;
            }
            // Text that is not a number stores a width of 0, and an unset print flag is bound as
            // Null so that COALESCE keeps the stored one.
            conn->exec(QStringLiteral("UPDATE GridSet SET PrintWidth=?, PrintSign=COALESCE(?, PrintSign) WHERE id=?"),
                       {isNumber ? width : 0.0, c.printed ? QVariant(*c.printed ? 1 : 0) : QVariant(),
                        grid.value(QStringLiteral("id"))});
        }

        db::Recordset layout =
            conn->query(QStringLiteral("SELECT id, obj FROM reportset WHERE frmName=? ORDER BY id"), {formName});
        // The dialog finds its elements without regard to letter case.
        auto locate = [&](const QString &key) -> QVariant {
            // Every lookup starts from the first row, as the previous one left the cursor
            // elsewhere; an invalid QVariant reports that no row has the key.
            layout.moveFirst();
            return layout.find(QStringLiteral("obj"), key) ? layout.value(QStringLiteral("id")) : QVariant();
        };
        // Without a title nothing of it is touched. With one, text and boldness are written each
        // time, while an unset font name or size keeps its stored value.
        if (title) {
            const QVariant id = locate(QString::fromLatin1(kTitleKey));
            if (id.isValid())
                conn->exec(QStringLiteral("UPDATE reportset SET obj_Name=?, Font_Name=COALESCE(?, Font_Name), "
                                          "Font_Size=COALESCE(?, Font_Size), Font_Bold=? WHERE id=?"),
                           {title->text.trimmed(), title->fontName ? QVariant(title->fontName->trimmed()) : QVariant(),
                            orNull(title->fontSize), title->bold ? 1 : 0, id});
        }
        // Switches update existing rows and insert none, so a key the layout lacks is skipped
        // without failing the save.
        for (const auto &[key, on] : switches) {
            const QVariant id = locate(key);
            if (id.isValid())
                conn->exec(QStringLiteral("UPDATE reportset SET visble=? WHERE id=?"), {on ? 1 : 0, id});
        }
        // Columns, title and switches are committed together; an error in any of them jumps to the
        // handler before this point.
        tx.commit();
        return true;
    } catch (const db::Error &e) {
        if (error)
            *error = glmk::WriteFailureMessage(QStringLiteral("打印设置"), e);
        return false;
    }
}

} // namespace print
