/*
 * Every row read here becomes a service call and is then refused. ConvertirLecture resolves the
 * stored numbers through IdentEnNumero, hands them to a service of the planning base, and returns
 * with AErreur set: to a real error when one was chained on the way, otherwise to an abandon
 * result. The label tables share one template that differs only by service, number and message.
 * The photo table adds a folder move, remembered in its descriptor so that later rows skip it. The
 * instanciators at the end build these descriptors.
 */
#include "model/stockage/NetTableKS_TablesAnciennes.h"

#include "core/system/Fichiers.h"
#include "core/system/FusionDossiers.h"
#include "core/text/RoutinesTexte.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Classe.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_Salle.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetLibelleClasse, Ident, IdentClasse, NomComplet)
KS_TYPE_RECORD_DEFINIE(TypeNetLibelleSalle, Ident, IdentSalle, NomComplet)
KS_TYPE_RECORD_DEFINIE(TypeNetPhoto, Ident, IdentEleve, IdentFichierExterne, PathOriginalSurClient)

KS_CHAINE_RESSOURCE(NetTableKS_TablesAnciennes, LibelleClasseDeplace,
                    "Le libellé classe est maintenant un champ de la table Ressource")
KS_CHAINE_RESSOURCE(NetTableKS_TablesAnciennes, LibelleSalleDeplace,
                    "Le libellé salle est maintenant un champ de la table Ressource")
KS_CHAINE_RESSOURCE(NetTableKS_TablesAnciennes, DossierPhotosAncien, "Photos")
KS_CHAINE_RESSOURCE(NetTableKS_TablesAnciennes, DossierPhotos, "PHOTO")
KS_CHAINE_RESSOURCE(NetTableKS_TablesAnciennes, PhotosLaissees,
                    "Le dossier %0:s n'a pu être fusionné dans %1:s ; laissés : %2:s")

namespace {

// The kind of external files that holds the students' photos.
constexpr uint32_t cGenreFichiersPhotos = 10;

// The first error becomes the head of the chain and later ones are added under it, so none
// replaces another. A photo row whose folder move and service call both fail ends with one TErreur
// holding the second.
void ChainerErreurTableAncienne(Ptr<IResultat>& AErreur, const QString& AMessage) {
  const Ptr<IResultat> erreur = Nouveau<TErreur>(AMessage);
  if (!AErreur) AErreur = erreur;
  else AErreur->AjouterResultat(erreur.get());
}

// The long label of the resource of AIdent through AService, then the row
// dropped with AAbandon (unless an error was chained on the way).
template <class I>
void DeplacerLibelleLong(TBaseXiKS* ABase, const Ptr<I>& AService, uint32_t AIdent, const QString& ANomComplet,
                         const QString& AAbandon, const TObject* ATableConvertie, Ptr<IResultat>& AErreur) {
  // An empty label skips the reference lookup too, so a row without a label is dropped with no
  // complaint even if its number matches nothing.
  if (!ANomComplet.isEmpty()) {
    const uint32_t ressource = IdentEnNumero(ABase ? ABase->XiRessource() : nullptr, AIdent,
                                             TypeRegleReference::RR_Obligatoire, AErreur, ATableConvertie);
    // A number of 0 means that no resource was found, so nothing is written for it.
    if (ressource != 0 && AService) {
      try {
        AService->ModifierLibelleLong(ressource, ANomComplet);
      } catch (const Exception& e) {
        ChainerErreurTableAncienne(AErreur, e.Message());
      }
    }
  }
  // This must stay last: set earlier, the abandon result would become the head of the chain and a
  // real failure would only hang under it.
  if (!AErreur) AErreur = Nouveau<TErreurAbandonLectureArticle>(AAbandon);
}

}  // namespace

// IdentClasse is looked up in the resource table, not in a table of classes; the row's own Ident
// is not used.
void TNetLibelleClasse::ConvertirLecture(const TypeNetLibelleClasse& AEnregistrement, TypeNetLibelleClasse&,
                                         Ptr<IResultat>& AErreur) {
  DeplacerLibelleLong(BaseXiKS(), ServiceBase<IServiceClasse>(BaseXiKS()), AEnregistrement.IdentClasse,
                      AEnregistrement.NomComplet, NetTableKS_TablesAnciennes_RS_LibelleClasseDeplace(),
                      TableConvertie(), AErreur);
}

void TNetLibelleSalle::ConvertirLecture(const TypeNetLibelleSalle& AEnregistrement, TypeNetLibelleSalle&,
                                        Ptr<IResultat>& AErreur) {
  DeplacerLibelleLong(BaseXiKS(), ServiceBase<IServiceSalle>(BaseXiKS()), AEnregistrement.IdentSalle,
                      AEnregistrement.NomComplet, NetTableKS_TablesAnciennes_RS_LibelleSalleDeplace(), TableConvertie(),
                      AErreur);
}

// The move comes before the join, and its failure does not stop the join: the first row can carry
// a folder error and still have its photo assigned.
void TNetPhoto::ConvertirLecture(const TypeNetPhoto& AEnregistrement, TypeNetPhoto&, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  if (!FDossierTraite) {
    // Set before the attempt, so a failed move is not tried again for each following row and is
    // reported once, on the first row read.
    FDossierTraite = true;
    QString racine;
    // Without a base or its external files table the root stays empty and the move is skipped,
    // with the flag already set.
    if (base && base->XiFichierExterne()) base->XiFichierExterne()->RepertoireRacineDuGenre(cGenreFichiersPhotos, racine);
    if (!racine.isEmpty()) {
      const QString dossier = TPath::Make(racine, NetTableKS_TablesAnciennes_RS_DossierPhotosAncien());
      const QString cible = TPath::Make(racine, NetTableKS_TablesAnciennes_RS_DossierPhotos());
      QStringList laisses;
      // The existence test runs first, so a base with no old folder gives no error. With a root of
      // /data, /data/Photos is merged into /data/PHOTO, and laisses names what stayed behind for
      // the message.
      if (TDirectory::Exists(dossier) && !DeplacerDossierEnFusionnant(dossier, cible, laisses))
        ChainerErreurTableAncienne(AErreur, Format(NetTableKS_TablesAnciennes_RS_PhotosLaissees(), dossier, cible,
                                                   laisses.join(QStringLiteral(", "))));
    }
  }
  const auto optionnelle = TypeRegleReference::RR_Optionnelle;
  const uint32_t eleve =
      IdentEnNumero(base ? base->XiEleve() : nullptr, AEnregistrement.IdentEleve, optionnelle, AErreur, TableConvertie());
  const uint32_t fichier = IdentEnNumero(base ? base->XiFichierExterne() : nullptr,
                                         AEnregistrement.IdentFichierExterne, optionnelle, AErreur, TableConvertie());
  if (const Ptr<IServiceEleve> service = ServiceBase<IServiceEleve>(base)) {
    try {
      // Unlike the label tables, nothing filters the numbers here: an optional reference that
      // resolves to 0 reaches AffecterPhoto as 0.
      service->AffecterPhoto(eleve, fichier);
    } catch (const Exception& e) {
      ChainerErreurTableAncienne(AErreur, e.Message());
    }
  }
  // No table: the row is never kept.
  if (!AErreur) AErreur = Nouveau<TErreurAbandonLectureArticle>(QString());
}

TNetXi* TInstanciateurLibelleClasse::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurLibelleClasse, TNetLibelleClasse>(ANetBase, ALigne);
}
TNetXi* TInstanciateurLibelleSalle::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurLibelleSalle, TNetLibelleSalle>(ANetBase, ALigne);
}
TNetXi* TInstanciateurPhoto::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurPhoto, TNetPhoto>(ANetBase, ALigne);
}

// Each line answers a KS_CLASSE_DECLAREE in the header; a descriptor added there needs its own
// here.
KS_CLASSE_DEFINIE(TNetLibelleClasse)
KS_CLASSE_DEFINIE(TNetLibelleSalle)
KS_CLASSE_DEFINIE(TNetPhoto)

}  // namespace ks
