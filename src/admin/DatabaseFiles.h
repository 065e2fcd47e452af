#pragma once
// Whole-file work on databases, one concern a header: consistent copies
// and their checks (DatabaseCopies.h), scratch copies thrown away
// (ScratchFiles.h), replacing a live file's contents in one step
// (LiveReplacement.h) and what the start does to a live file a kill left
// (StartRecovery.h).

#include "admin/DatabaseCopies.h"
#include "admin/LiveReplacement.h"
#include "admin/ScratchFiles.h"
#include "admin/StartRecovery.h"
