#pragma once
// The texts each printing window writes into its printout: a table of the
// windows that print, and for each element a small template filled from the
// window's controls at the moment of the click.
//
// Templates: "{name}" the trimmed text of the control of that object name
// ("{a|b}" the first of those that exists), "{=name}" its text untrimmed
// (a date box gives its date as 2009-03-05), "{?opt|A|B}" A when the check or
// option button opt is checked and B otherwise, and the values "{operator}"
// (operator's name), "{user}" (login name) and "{partner}" (the partner
// details). A template naming a control the window lacks yields nothing, and
// the element keeps its stored text.

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

class QWidget;

namespace print
{

enum class WindowKind { MasterData, DocumentList, Report, DocumentEntry };

struct PrintWindow {
    QString name;
    WindowKind kind = WindowKind::MasterData;
    QString title;               // the shipped report title
    bool needsPartner = false;   // prints only with a partner chosen
    QString partnerAddressLabel; // "供应商地址:", "客户地址:"...
    QString noPrinterMessage;
    QHash<QString, QString> templates; // by element key; absent: left as stored
};

// Every window that prints, in the order their layouts are shipped.
const std::vector<PrintWindow> &printWindows();
// The window of that name (letter case ignored), or nullptr.
const PrintWindow *findPrintWindow(const QString &formName);

struct TemplateValues {
    QString operatorName;
    QString user;
    QString partner;
};

std::optional<QString> evalTemplate(const QString &tpl, const QWidget *window, const TemplateValues &values);

// The texts of one printout of `window`, by element key.
QHash<QString, QString> printTexts(const PrintWindow &def, const QWidget *window, const TemplateValues &values);

// The partner details under a document's header: the address label and
// address, "  联系人:" and the contact, "  单位电话:" and the telephone, each
// only when stored. Empty when the partner is not found.
QString partnerDetails(qint64 partnerId, const QString &addressLabel);

} // namespace print
