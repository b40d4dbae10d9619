// BrowseKVXTips: the tips file in number order, for the maintenance mode; its form is the tip window.
#include "shell/shell.h"
#include "songs/lookup_table.h"
#include "storage/records.h"

void BrowseKVXTips() {
  RunLookupBrowse({.procedure = "BrowseKVXTips",
                   .title = "Tips",
                   .file = &KVXTips,
                   .key = &KVXTips.KeyID,
                   .format = "1020L(2)|M~Tip~L(2)@s255@",
                   .column = [] { return TIP.Tip.value(); },
                   .buttons = {{LookupBrowse::Add, "&Add"},
                               {LookupBrowse::Change, "&Change"},
                               {LookupBrowse::Delete, "&Delete"},
                               {LookupBrowse::Close, "Cl&ose"}},
                   .form = UpdateKVXTips});
}
