// Where the program's current planning base (BaseXiKSGlobale, BaseXiKS.h) is
// kept: the list of open bases' updater (TMajGlobalesTablesXiKS) keeps it on
// the displayed base, rank 0. Main thread only.
#pragma once

namespace ks {

class TBaseXi;

TBaseXi** EmplacementBaseXiKSGlobale();

}  // namespace ks
