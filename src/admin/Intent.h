#pragma once
// Operations that change more than one file (carry-over and its reversal,
// restore, backup) made safe against the program being killed half-way.
//
// Everything new is first written beside the files it will replace: a staged
// copy "<live>.next" for each live database whose contents change, a ".new"
// copy for each backup file. Before the first of these is written, an intent
// record in the data folder names the operation, the files it replaces and
// the files it makes. Once every copy is complete and on disk, the record is
// marked as applying and the live files change one after the other.
//
// At the next start, before the login, recoverUnfinished() looks at a record
// left behind: one still preparing is rolled back (the copies and made files
// go, nothing live had changed), one applying is finished from its copies
// (or, where this start cannot, kept while the program ends before the
// login, so nothing finishes it later over work done meanwhile). A
// closed year's copy that is already there is replaced only with the live
// files: its new copy is made as "<name>.new" and renamed onto it. An
// operation rolled back while the program runs (a cancel) only moves its
// copies aside and has them removed behind it (files::Discard); what a kill
// left of those goes at the next start too.

#include "admin/DatabaseFiles.h"

#include <QString>
#include <QByteArray>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace admin
{
class WorkProgress;
}

namespace admin::intent
{

enum class Op { CarryOver, ReverseCarryOver, Restore, Backup };

// "数据结转", "反结转", "数据恢复", "数据备份".
QString opCaption(Op op);

struct Plan {
    Op op = Op::Backup;
    // Live files of the data folder ("zv_main.mdb", "Account.mdb") whose
    // contents are replaced by their staged copies, in this order.
    QStringList replace;
    // New files of the data folder the operation makes (a closed year's
    // copy); they go again when the operation is rolled back.
    QStringList created;
    // Backup files, and a closed year's copy that replaces an earlier one:
    // the complete copy (first) renamed onto its name (second), after the
    // live files.
    std::vector<std::pair<QString, QString>> renames;
    // Files of the data folder the operation copies from besides the live
    // ones (the closed year's copy a reversal puts back); not recorded.
    QStringList sources;
};

// One operation in progress. The record is written by the constructor;
// the destructor rolls back whatever was not applied.
class Operation
{
public:
    // Throws db::Error when the record cannot be written; refuses to start
    // while an earlier operation is still unfinished, or while a file it
    // writes or copies in the data folder has a second name
    // (files::refuseSecondNames), with nothing written.
    explicit Operation(const Plan &plan);
    ~Operation();
    Operation(const Operation &) = delete;
    Operation &operator=(const Operation &) = delete;

    // The staged copy of a live file named in the plan (full path).
    QString staged(const QString &liveName) const;
    // Makes every live file ready (its locks and room held), marks the
    // record as applying and replaces them; the record goes once all are in
    // place. Throws db::Error: with nothing live changed (a writer elsewhere,
    // no room, a file given a second name meanwhile, asked once the files'
    // locks are held) the operation is rolled back whole and its reason
    // ends "，数据未作改动" (with what to do); otherwise the record stays
    // (pending()), the program must end, and the next start finishes the
    // operation. With a
    // progress, this is its last step ("替换数据文件"), which 取消 no longer
    // stops (throws Cancelled when the user cancelled first), and the
    // megabytes written show. With `copiesChecked`, the staged copies are
    // not checked again: the operation checked each as it made it.
    void apply(WorkProgress *progress = nullptr, bool copiesChecked = false);
    // The name of apply's step, for a plan of the work's steps.
    static QString applyStep();
    // A named point of the operation (see step()).
    void step(const char *name) const;

private:
    // Sets the record back to preparing once nothing live changed, so the
    // destructor rolls the operation back; false when the record cannot be
    // written (it stays, for the next start to finish).
    bool giveUp();
    // Released last, once the destructor has rolled back what it must.
    files::HoldRemovals hold_;
    Plan plan_;
    bool applying_ = false;
    bool done_ = false;
};

// What a record left by a killed operation came to, for the user; empty when
// there was none. Also removes the left-over copies, and the copies set
// aside for removal that a killed program left. An operation this start
// could not finish (a writer elsewhere, a full disk) keeps its record
// (pending()): the program must not go on to the login.
QString recoverUnfinished();

// True while a record is present (an operation is running or unfinished).
bool pending();

// Test hook: the named point of an operation. With JXC_STEP_LOG set, the name
// is appended to that file; with JXC_DIE_AT equal to it, the process is
// killed right there, as a power cut or kill -9 would end it.
void step(Op op, const char *name);

namespace testing
{
// Runs `hook` at every named point of an operation with its full name
// ("restore.applying"), as JXC_STEP_LOG would log it; empty: none.
void atEveryStep(std::function<void(const QByteArray &step)> hook);
} // namespace testing

} // namespace admin::intent
