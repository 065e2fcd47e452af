#pragma once
// What an administration command hands back to its window: done, refused
// with the system's own message, or failed with the database's reason. A
// failure is never reported as success.

#include <QString>

namespace db
{
class Error;
}

namespace admin
{

struct Outcome {
    enum Kind { Done, Refused, Failed, Cancelled };
    Kind kind = Done;
    QString message; // the text to show; empty for a silent end

    static Outcome done(const QString &text = {}) { return {Done, text}; }
    static Outcome refused(const QString &text) { return {Refused, text}; }
    static Outcome failed(const QString &text) { return {Failed, text}; }
    // The user stopped the work and nothing changed; said as plainly as a
    // finished one, so a cancel nobody meant does not pass unseen.
    static Outcome cancelled() { return {Cancelled, QStringLiteral("已取消，数据未作改动。")}; }
    bool ok() const { return kind == Done; }
};

// "<what>失败：<reason>", the message of a failed command.
QString failureText(const QString &what, const QString &reason);
// The same for a database or file error: the user reads a short Chinese
// reason ("磁盘空间不足"), the database's own words and statement go to the
// log file. A write refused for a file's second name (a hard link) says
// that nothing changed and what to do.
QString failureText(const QString &what, const db::Error &e);
// The same with a reason of ours (no full stop) and what the log keeps.
QString failureText(const QString &what, const QString &reason, const QString &logged);

// The refusal of a write while the login is in a closed year's read-only copy.
Outcome closedPeriodRefusal();

} // namespace admin
