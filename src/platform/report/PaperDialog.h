#pragma once
// "纸张选择": paper, orientation and margins of a report.

#include "platform/report/PageSetup.h"

#include <QDialog>
#include <QPageLayout>
#include <optional>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace report
{

class PaperDialog : public QDialog
{
    Q_OBJECT
public:
    PaperDialog(const QPageLayout &current, std::vector<Paper> papers, QWidget *parent = nullptr);
    QPageLayout chosenLayout() const;

    // Shows the dialog modally; the chosen layout, or nothing when cancelled.
    static std::optional<QPageLayout> choose(QWidget *parent, const QPageLayout &current,
                                             const std::vector<Paper> &papers);

    QComboBox *cmbPaper = nullptr;
    QRadioButton *optPortrait = nullptr;
    QRadioButton *optLandscape = nullptr;
    QDoubleSpinBox *txtTop = nullptr; // millimetres
    QDoubleSpinBox *txtBottom = nullptr;
    QDoubleSpinBox *txtLeft = nullptr;
    QDoubleSpinBox *txtRight = nullptr;

private:
    std::vector<Paper> papers_;
    QPageLayout current_;
};

} // namespace report
