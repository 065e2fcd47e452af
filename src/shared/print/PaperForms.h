#pragma once
// Custom paper forms ("禾穗自定义", 24.1 × 9.3 cm): paper sizes the standard
// list lacks, kept as settings of the installation and offered by "纸张选择"
// of every report beside the standard sizes.

#include "platform/report/PageSetup.h"

#include <QString>
#include <vector>

class QWidget;

namespace printset
{

struct PaperForm {
    QString name;
    qint32 width = 0; // thousandths of a millimetre
    qint32 height = 0;
    int code = 0; // the paper code a page setup stores for it
};

// The stored forms, in the order they were added.
std::vector<PaperForm> PaperForms();

// Adds a form of width × height centimetres named `name`. Returns the name;
// an empty text when a paper of that size exists already (the message names
// it); "none " when the form could not be stored (the message says why).
QString AddPaperForm(double width, double height, const QString &name, QWidget *parent = nullptr);

// The name of the first paper, standard sizes first, of exactly this size in
// thousandths of a millimetre; empty when there is none.
QString FindPaperFormName(qint32 width, qint32 height);

// Removes the stored form of that name; false when there is none.
bool DeletePaperForm(const QString &name);

} // namespace printset

namespace print
{
// Every paper a report can be printed on: the standard sizes and the forms.
std::vector<report::Paper> availablePapers();
} // namespace print
