// The help key most masks bind on their key bar.
#include "app/frame/help_key.h"

#include "app/common/fkey_slot.h"
#include "app/frame/events.h"

namespace qz4 {

void bind_help_key() { app_bind_key(fkey_slot::f9, 509, "@hilfe.ico,F9-Online-Hilfe aufrufen"); }

} // namespace qz4
