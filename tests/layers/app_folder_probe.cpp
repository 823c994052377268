// Read, never compiled, by the fence test of the application's folders, as
// a file of app/admin/: the includes of its own folder, of the folders below
// it and of the toolkit below it (app/common/, whether or not it holds
// the file yet) pass; those of its neighbour app/claims/, of a folder above
// it (in either form of include) and of a file in no folder are refused.
#include "app/admin/m61_mask.h"
#include "app/receipts/receipt_texts.h"
#include "app/common/messages.h"
#include "app/claims/claims.h"
#include "app/frame/events.h"
#include "app/main/main_menu.h"
#include "app/events.h"
#include <app/main/main_menu.h>
