/*
 * Gives planning descriptors their typed base, cast on first use and then cached, and surrounds
 * each whole read or write with a formatter fixed on the record serialiser. LireDonnees and
 * EcrireDonnees create the guard, then call TNetXiTrans; the guard's destructor clears the
 * formatter on return or on an exception.
 */
#include "model/stockage/NetXiKS.h"

#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"

namespace ks {

TBaseXiKS* TNetXiKS::BaseXiKS() const {
  // The base never changes under a descriptor: cast once, not per row read.
  if (!FBaseXiKSConnue.load(std::memory_order_acquire)) {
    // The pointer is stored before the flag, whose release pairs with the acquire above: a thread
    // that sees true also sees the pointer. The separate flag lets a null cast be remembered too.
    FBaseXiKS.store(dynamic_cast<TBaseXiKS*>(BaseXi()), std::memory_order_relaxed);
    FBaseXiKSConnue.store(true, std::memory_order_release);
  }
  return FBaseXiKS.load(std::memory_order_relaxed);
}

const TObject* TNetXiKS::TableConvertie() const { return Table(); }

namespace netxi_ks {
// The formatter fixed on the descriptor's stored-record serialiser for a scope.
class TFormateurFixeKS {
 public:
  TFormateurFixeKS(ISerialisateurParametre* ASerialisateur, IFormatter* AFormateur)
      : FSerialisateur(dynamic_cast<TSerialisateurEnregistrementStocke*>(ASerialisateur)) {
    if (FSerialisateur) FSerialisateur->FixerFormateur(AFormateur);
  }
  ~TFormateurFixeKS() {
    // Resets to null, not to an earlier formatter, so two guards must not be nested on one
    // serialiser.
    if (FSerialisateur) FSerialisateur->FixerFormateur(nullptr);
  }
  TFormateurFixeKS(const TFormateurFixeKS&) = delete;
  TFormateurFixeKS& operator=(const TFormateurFixeKS&) = delete;

 private:
  TSerialisateurEnregistrementStocke* FSerialisateur;
};
}  // namespace netxi_ks

void TNetXiKS::LireDonnees(IFormatter* AFormateur, Ptr<IResultat>& AErreur) {
  const netxi_ks::TFormateurFixeKS fixe(Serialisateur(), AFormateur);
  TNetXiTrans::LireDonnees(AFormateur, AErreur);
}

void TNetXiKS::EcrireDonnees(IFormatter* AFormateur, Ptr<IResultat>& AErreur) {
  const netxi_ks::TFormateurFixeKS fixe(Serialisateur(), AFormateur);
  TNetXiTrans::EcrireDonnees(AFormateur, AErreur);
}

TActionPostLectureArticleKS::TActionPostLectureArticleKS(TBaseXiKS* ABaseXi)
    : TActionPostLectureArticle(ABaseXi), FBaseXiKS(ABaseXi) {}

KS_CLASSE_DEFINIE(TNetXiKS)
KS_CLASSE_DEFINIE(TActionPostLectureArticleKS)
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxKS)

}  // namespace ks
