/*
 * Keeps custom paper sizes as one array in the installation's ini file and offers them beside the
 * printer's or the standard papers. Nothing is cached: adding or deleting reads the whole list,
 * edits it in memory and writes all of it back, so an entry the reader skips is gone from the file
 * after the next change. Sizes are held as whole thousandths of a millimetre, which lets typed
 * centimetres and Qt page sizes be compared with plain equality.
 */
#include "shared/print/PaperForms.h"

#include "platform/report/ReportOutput.h"
#include "platform/ui/Dialogs.h"
#include "shared/Installation.h"

#include <QSettings>
#include <QSizeF>
#include <cmath>

namespace printset
{
namespace
{
const char *const kGroup = "PaperForms";

// 24.1 cm becomes 241000. The product of a decimal fraction need not be exact in a double, so it
// is rounded and not cut off.
qint32 micrometres(double cm)
{
    return qint32(std::nearbyint(cm * 10000.0)); // halves to even
}

qint32 micrometres(const QPageSize &size, bool height)
{
    const QSizeF mm = size.size(QPageSize::Millimeter);
    return qint32(std::lround((height ? mm.height() : mm.width()) * 1000.0));
}

void writeForms(QSettings &ini, const std::vector<PaperForm> &forms)
{
    // Without this, going from three forms to two would leave the third entry's keys behind in the
    // file.
    ini.remove(QString::fromLatin1(kGroup));
    ini.beginWriteArray(QString::fromLatin1(kGroup), int(forms.size()));
    for (int i = 0; i < int(forms.size()); ++i) {
        ini.setArrayIndex(i);
        ini.setValue(QStringLiteral("name"), forms[size_t(i)].name);
        ini.setValue(QStringLiteral("width"), forms[size_t(i)].width);
        ini.setValue(QStringLiteral("height"), forms[size_t(i)].height);
        ini.setValue(QStringLiteral("code"), forms[size_t(i)].code);
    }
    ini.endArray();
    // Writes to disk now, so that the status the callers read next tells whether the write
    // succeeded.
    ini.sync();
}
} // namespace

std::vector<PaperForm> PaperForms()
{
    std::vector<PaperForm> out;
    QSettings ini(installation::iniPath(), QSettings::IniFormat);
    const int n = ini.beginReadArray(QString::fromLatin1(kGroup));
    for (int i = 0; i < n; ++i) {
        ini.setArrayIndex(i);
        PaperForm f;
        f.name = ini.value(QStringLiteral("name")).toString();
        f.width = ini.value(QStringLiteral("width")).toInt();
        f.height = ini.value(QStringLiteral("height")).toInt();
        f.code = ini.value(QStringLiteral("code")).toInt();
        // A missing or non-numeric value reads as 0, so a damaged entry is skipped here.
        if (!f.name.isEmpty() && f.width > 0 && f.height > 0)
            out.push_back(f);
    }
    ini.endArray();
    return out;
}

QString FindPaperFormName(qint32 width, qint32 height)
{
    for (const report::Paper &p : report::standardPapers())
        if (micrometres(p.size, false) == width && micrometres(p.size, true) == height)
            return p.name;
    for (const PaperForm &f : PaperForms())
        if (f.width == width && f.height == height)
            return f.name;
    return {};
}

QString AddPaperForm(double width, double height, const QString &name, QWidget *parent)
{
    const qint32 w = micrometres(width);
    const qint32 h = micrometres(height);
    // Typing 21 × 29.7 gives 210000 × 297000 and meets a standard paper of 210 × 297 mm; the same
    // sides swapped do not match it.
    const QString existing = FindPaperFormName(w, h);
    if (!existing.isEmpty()) {
        ui::info(parent, QStringLiteral("添加的页面尺寸已存在，名称为：") + existing.trimmed());
        return {};
    }
    std::vector<PaperForm> forms = PaperForms();
    QStringList names;
    for (const report::Paper &p : report::standardPapers())
        names << p.name;
    for (const PaperForm &f : forms)
        names << f.name;
    for (const QString &taken : names)
        if (taken == name) {
            ui::info(parent, QStringLiteral("新添加的页面名称已存在，请重新输入！"));
            return QStringLiteral("none ");
        }
    if (w <= 0 || h <= 0 || name.isEmpty()) {
        ui::info(parent, QStringLiteral("纸张的宽度和高度必须大于零，名称不能为空！"));
        return QStringLiteral("none ");
    }
    // One above the highest stored code, so a gap left by a deleted form is not filled. Only the
    // code of a deleted last form can be given out again.
    int code = report::kFirstCustomPaperCode;
    for (const PaperForm &f : forms)
        code = qMax(code, f.code + 1);
    forms.push_back({name, w, h, code});

    QSettings ini(installation::iniPath(), QSettings::IniFormat);
    writeForms(ini, forms);
    if (ini.status() == QSettings::AccessError) {
        ui::warn(parent, QStringLiteral("没有权限保存自定义纸张，无法写入：") + installation::iniPath());
        return QStringLiteral("none ");
    }
    if (ini.status() != QSettings::NoError) {
        ui::warn(parent, QStringLiteral("自定义纸张保存失败，设置文件格式有误：") + installation::iniPath());
        return QStringLiteral("none ");
    }
    return name;
}

bool DeletePaperForm(const QString &name)
{
    std::vector<PaperForm> forms = PaperForms();
    const auto before = forms.size();
    // Removes every form with exactly this name. Standard papers are not in this list, so their
    // names count as not found.
    forms.erase(std::remove_if(forms.begin(), forms.end(), [&](const PaperForm &f) { return f.name == name; }),
                forms.end());
    if (forms.size() == before)
        return false;
    QSettings ini(installation::iniPath(), QSettings::IniFormat);
    writeForms(ini, forms);
    return ini.status() == QSettings::NoError;
}

} // namespace printset

namespace print
{
std::vector<report::Paper> availablePapers()
{
    // The printer's own papers when it names them; the custom forms always.
    std::vector<report::Paper> papers = report::printerPapers();
    if (papers.empty())
        papers = report::standardPapers();
    // 241000 × 93000 goes back to 241.0 × 93.0 mm. ExactMatch keeps Qt from taking a nearly equal
    // standard size in place of the form's own.
    for (const printset::PaperForm &f : printset::PaperForms())
        papers.push_back({f.code, f.name,
                          QPageSize(QSizeF(f.width / 1000.0, f.height / 1000.0), QPageSize::Millimeter, f.name,
                                    QPageSize::ExactMatch)});
    return papers;
}
} // namespace print
