#include "model/stockage/EnregistrementsPartages.h"

#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesPersonnes.h"

namespace ks {

namespace {

void AjouterErreurEP(Ptr<IResultat>& AErreur, IResultat* AResultat) {
  if (!AResultat) return;
  if (!AErreur) AErreur = AResultat;
  else AErreur->AjouterResultat(AResultat);
}

}  // namespace

void NetAdministreEnAdministre(TBaseXiKS* ABase, const TypeNetAdministre& ANet, TypeAdministre& AAdministre,
                               Ptr<IResultat>& AErreur) {
  AAdministre = TypeAdministre{ANet.Genre, 0};
  TRequetesAdministreUtilisateur* requetes = ABase ? ABase->Requetes().AdministreUtilisateur : nullptr;
  if (!requetes) return;
  AjouterErreurEP(AErreur, requetes->ArticleDepuisAdministre(TypeAdministre{ANet.Genre, ANet.IdentAdministre},
                                                              AAdministre).get());
}

void AdministreEnNetAdministre(TBaseXiKS* ABase, const TypeAdministre& AAdministre, TypeNetAdministre& ANet,
                               Ptr<IResultat>& AErreur) {
  ANet = TypeNetAdministre{AAdministre.Genre, 0};
  TRequetesAdministreUtilisateur* requetes = ABase ? ABase->Requetes().AdministreUtilisateur : nullptr;
  if (!requetes) return;
  TypeAdministre parIdent;
  AjouterErreurEP(AErreur, requetes->AdministreDepuisArticle(AAdministre, parIdent).get());
  ANet.IdentAdministre = parIdent.NumeroAdministre;
}

}  // namespace ks
