// The handler of the translations script of a space (GestionnaireTraduction
// Http.h), on the declared files' URLs and caching (webfiles/Traitements
// FichiersHttp.h): "/E_<space>_C_<value>/traductions.js", answered only under
// the space's current value (404 otherwise, and for a space not translated).
//
// Threads: the main thread.
#pragma once

#include "http/webfiles/TraitementsFichiersHttp.h"

namespace ks {

class TGestionnaireTraductionHttp;

// "/E_<space>_C_<value>/traductions.js" and nothing else.
class TFiltreRequeteFichierTraduction : public TFiltreTraitementRequeteHttp {
  KS_CLASSE_DECLAREE(TFiltreRequeteFichierTraduction, TFiltreTraitementRequeteHttp)
 public:
  TFiltreRequeteFichierTraduction() : TFiltreTraitementRequeteHttp(TypeGenreRequeteHttp::GRH_Get) {}
  bool EstConcernePar(const QString& aUrl) override;
};

// The translations script of a space, only under its current value.
class TTraitementRequeteFichierTraduction : public TTraitementRequeteFichierHttp {
  KS_CLASSE_DECLAREE(TTraitementRequeteFichierTraduction, TTraitementRequeteFichierHttp)
 public:
  // AGestionnaire: not owned.
  explicit TTraitementRequeteFichierTraduction(TGestionnaireTraductionHttp* AGestionnaire)
      : FGestionnaireTraductionHttp(AGestionnaire) {}
  void ComposerReponse(IConnexionHttp* aConnexion) override;

 private:
  TGestionnaireTraductionHttp* FGestionnaireTraductionHttp;
};

}  // namespace ks
