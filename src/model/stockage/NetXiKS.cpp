#include "model/stockage/NetXiKS.h"

#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"

namespace ks {

TBaseXiKS* TNetXiKS::BaseXiKS() const { return dynamic_cast<TBaseXiKS*>(BaseXi()); }

const TObject* TNetXiKS::TableConvertie() const { return Table(); }

TActionPostLectureArticleKS::TActionPostLectureArticleKS(TBaseXiKS* ABaseXi)
    : TActionPostLectureArticle(ABaseXi), FBaseXiKS(ABaseXi) {}

}  // namespace ks
