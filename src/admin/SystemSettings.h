#pragma once
// The settings row xtglb of the data file of the login: the values the
// settings window edits, and the go-live flag.

#include "admin/Outcome.h"
#include "platform/db/Database.h"
#include "shared/Format.h"

#include <QString>
#include <optional>

namespace admin
{

struct SystemSettings {
    int xsws = 2; // quantity decimals
    int jews = 4; // amount decimals
    QString dwmc, dwdz, lxr, lxrdh, bz;
    bool sfdy = false;
};

constexpr int kMaxDecimals = fmt::kMostDecimals;

// The first settings row, or nothing when the table has none. Throws
// db::Error when the file cannot be read.
std::optional<SystemSettings> readSettings();
// id of the first settings row on `conn`, 0 when there is none.
qint64 settingsRowId(db::Connection &conn);

// Writes decimals and company data into the first row (company texts as
// typed) and puts the decimals in force in the login state. Without a row
// nothing is written and the decimals stay (Done, nothing to say).
Outcome saveSettings(const SystemSettings &values);

// Sets the go-live flag of the login's data file and of the login state. A
// file without a settings row has no flag: Refused with nothing to say.
Outcome goLive();

} // namespace admin
