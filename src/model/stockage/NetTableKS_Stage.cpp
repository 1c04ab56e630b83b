/*
 * Ties the records of internships, their periods, documents and benefits to the form they are
 * stored in and to their SQL export. Each Colonnes() pairs fields of the stored record N with
 * fields of the table record X, and that one list drives reading, writing and the SQL columns.
 * Stored references are Idents while the table records hold row numbers, so each reference is
 * converted both ways. The instanciators at the end hand these descriptors to the base, and the
 * one for benefits also registers the manager that adds the initial benefits.
 */
#include "model/stockage/NetTableKS_Stage.h"

#include "core/objects/ChainesRessources.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_AvantageEnNature.h"
#include "model/parametres/ConfigurationModele.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Ressource.h"

// Each text is both the label of the row created and the key by which CreerArticlesInitiaux looks
// for it. Changing one makes the next run add a new row beside the old one.
KS_CHAINE_RESSOURCE(NetTableKS_Stage, AvantageTransport, "Transport")
KS_CHAINE_RESSOURCE(NetTableKS_Stage, AvantageTicketsRestaurant, "Tickets restaurant")
KS_CHAINE_RESSOURCE(NetTableKS_Stage, AvantageHebergement, "Hébergement")

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetStage, Ident, NumeroEtudiant, NumeroEntreprise, NumeroMaitreDeStage, Sujet, NumeroEnseignantTuteur,
               NumeroEnseignantResponsable, RemunerationMensuelle, Devise)
KS_TYPE_RECORD_DEFINIE(TypeNetStageAvant11_0_2, Ident, NumeroEtudiant, NumeroEntreprise, NumeroMaitreDeStage, Sujet)
KS_TYPE_RECORD_DEFINIE(TypeNetDatesDeStage, Ident, NumeroStage, DateDebut, DateFin)
KS_TYPE_RECORD_DEFINIE(TypeNetDocumentDeStage, Ident, IdentStage, IdentFichierExterne, PathOriginalSurClient)
KS_TYPE_RECORD_DEFINIE(TypeNetAvantageEnNature, Ident, Libelle)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationStageAvantageEnNature, Ident, IdentStage, IdentAvantageEnNature)


// --- internships -----------------------------------------------------------------------------

const auto& TNetStage::Colonnes() {
  using N = TypeNetStage;
  using X = TypeStage;
  using enum TypeRegleReference;
  // Built once, at the first call. The entries give the SQL columns their order, and the fields
  // come in the order they are stored. Both teachers refer to the same table, XiRessource, so each
  // needs its own key name. An optional reference accepts 0, but an Ident that matches no row is
  // still an error.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_STAGE").Index("IX_KAL_STAGE", "IDENTETUDIANT", false), Ident<&N::Ident, &X::Ident>(),
      Reference<&N::NumeroEtudiant, &X::NumeroEtudiant, &TBaseXiKS::XiEleve>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTETUDIANT"), Cle("FK_STAGEETUDIANT", "TXiEleve")),
      Reference<&N::NumeroEntreprise, &X::NumeroEntreprise, &TBaseXiKS::XiEntreprise>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTENTREPRISE"), Cle("FK_STAGEENTREPRISE", "TXiEntreprise")),
      Reference<&N::NumeroMaitreDeStage, &X::NumeroMaitreDeStage, &TBaseXiKS::XiMaitreDeStage>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTMAITREDESTAGE"),
          Cle("FK_STAGEMAITREDESTAGE", "TXiMaitreDeStage")),
      Copie<&N::Sujet, &X::Sujet>(SqlTexte("SUJET", 60)),
      Reference<&N::NumeroEnseignantTuteur, &X::NumeroEnseignantTuteur, &TBaseXiKS::XiRessource>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTENSEIGNANTTUTEUR"),
          Cle("FK_STAGEENSEIGNANTTUTEUR", "TXiRessource")),
      Reference<&N::NumeroEnseignantResponsable, &X::NumeroEnseignantResponsable, &TBaseXiKS::XiRessource>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTENSEIGNANTRESPONSABLE"),
          Cle("FK_STAGEENSEIGNANTRESPONSABLE", "TXiRessource")),
      Copie<&N::RemunerationMensuelle, &X::RemunerationMensuelle>(SqlReel("REMUNERATION")),
      Copie<&N::Devise, &X::Devise>(SqlTexte("DEVISE", 30, &LibelleDevise)));
  return colonnes;
}
// Has to stay below Colonnes(): its return type is deduced from its body, so it can't be used
// before the definition.
template class TNetXiKSColonnes<TNetStage, TypeStage, TypeNetStage>;

// The four names by which the nine fields of TypeNetStage exceed the five of the older record.
QStringList TNetStageAvant11_0_2::ChampsCompletes() {
  return {QStringLiteral("NumeroEnseignantTuteur"), QStringLiteral("NumeroEnseignantResponsable"),
          QStringLiteral("RemunerationMensuelle"), QStringLiteral("Devise")};
}

// Sets the currency alone: the two teachers and the pay keep the zeros that TypeNetStage gives
// them.
void TNetStageAvant11_0_2::Completer(const TypeNetStageAvant11_0_2&, TypeNetStage& ACourant, Ptr<IResultat>&) {
  // No teachers, no pay; the currency of hourly costs of the configuration.
  TBaseXiKS* base = BaseXiKS();
  // Without a base or a configuration the currency falls back to the euro.
  IConfigurationModele* configuration = base ? base->ConfigurationModele() : nullptr;
  ACourant.Devise = configuration ? configuration->DeviseCoutHoraire() : TypeDevise::DCH_Euro;
}
template class TNetXiKSAncien<TNetStageAvant11_0_2, TNetStage, TypeNetStageAvant11_0_2>;

// --- periods ---------------------------------------------------------------------------------

const auto& TNetDatesDeStage::Colonnes() {
  using N = TypeNetDatesDeStage;
  using X = TypeDatesDeStage;
  using enum TypeRegleReference;
  // The internship is optional both ways, so a period stored with internship 0 reads without an
  // error.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_DATESDESTAGE")
          .Index("IX_KAL_DATESDESTAGE_DTDEB", "DATEDEBUT", false)
          .Index("IX_KAL_DATESDESTAGE_STAGE", "IDENTSTAGE", false),
      Ident<&N::Ident, &X::Ident>(),
      Reference<&N::NumeroStage, &X::NumeroStage, &TBaseXiKS::XiStage>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTSTAGE"), Cle("FK_DATESDESTAGESTAGE", "TXiStage")),
      Copie<&N::DateDebut, &X::DateDebut>(SqlDate("DATEDEBUT")), Copie<&N::DateFin, &X::DateFin>(SqlDate("DATEFIN")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetDatesDeStage, TypeDatesDeStage, TypeNetDatesDeStage>;

// --- documents -------------------------------------------------------------------------------

const auto& TNetDocumentDeStage::Colonnes() {
  using N = TypeNetDocumentDeStage;
  using X = TypeDocumentDeStage;
  using enum TypeRegleReference;
  // A required reference that is 0 or unknown gives an error, yet the row is kept with 0 there. A
  // stored internship 80 that doesn't exist reads as number 0, and converting that row back for
  // writing reports the 0 again.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_DOCUMENTDESTAGE"), Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentStage, &X::NumeroStage, &TBaseXiKS::XiStage>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTSTAGE", NonNul), Cle("FK_DOCUMENTDESTAGESTAGE", "TXiStage")),
      Reference<&N::IdentFichierExterne, &X::NumeroFichierExterne, &TBaseXiKS::XiFichierExterne>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTFICHIEREXTERNE", NonNul),
          Cle("FK_DOCUMENTDESTAGEFICHIEREXT", "TXiFichierExterne")),
      Copie<&N::PathOriginalSurClient, &X::PathOriginalSurClient>(SqlTexte("PATHORIGINALSURCLIENT", 255)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetDocumentDeStage, TypeDocumentDeStage, TypeNetDocumentDeStage>;

// --- benefits in kind ------------------------------------------------------------------------

const auto& TNetAvantageEnNature::Colonnes() {
  using N = TypeNetAvantageEnNature;
  using X = TypeAvantageEnNature;
  // No reference here, so this block can be read before or after the internships; the links must
  // follow both.
  static const auto colonnes =
      ColonnesStockees<X, N>(TableSQL("KAL_AvantageEnNature"), Ident<&N::Ident, &X::Ident>("PK_KAL_AvantageEnNature"),
                             Copie<&N::Libelle, &X::Libelle>(SqlTexte("LIBELLE", 255)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetAvantageEnNature, TypeAvantageEnNature, TypeNetAvantageEnNature>;

// The flag is ignored, so each run does the same work, and running again adds nothing while the
// three labels are present.
void TGestionnaireArticlesInitiauxAvantageEnNature::CreerArticlesInitiaux(bool) {
  TXiAvantageEnNature* table = BaseXiKS() ? BaseXiKS()->XiAvantageEnNature() : nullptr;
  if (!table) return;
  // Creation goes through the service and not the table, so without a service no row is made.
  const Ptr<IServiceAvantageEnNature> service = ServiceBase<IServiceAvantageEnNature>(BaseXiKS());
  if (!service) return;
  // This order is the order of creation.
  for (const TChaineRessource* libelle : {&NetTableKS_Stage_RS_AvantageTransport,
                                          &NetTableKS_Stage_RS_AvantageTicketsRestaurant,
                                          &NetTableKS_Stage_RS_AvantageHebergement}) {
    const QString texte = (*libelle)();
    // Number 0 means no row has this label. The test is on the label alone: a "Transport" renamed
    // by a user is created again.
    if (table->NumeroParLibelle(texte) != 0) continue;
    try {
      // The service reports the new row's number here; nothing below needs it. The try stands
      // inside the loop so that a refusal ends one creation and not the run.
      uint32_t cree = 0;
      service->Creer(texte, cree);
    } catch (const Exception&) {
      // A refused benefit leaves the next one to be created.
    }
  }
}

// --- benefits of an internship ---------------------------------------------------------------

const auto& TNetRelationStageAvantageEnNature::Colonnes() {
  using N = TypeNetRelationStageAvantageEnNature;
  using X = TypeRelationStageAvantageEnNature;
  using enum TypeRegleReference;
  // The primary key's name is given because it isn't "PK_" followed by the table's name, which is
  // what KAL_STAGE gets by default. Column and key names are part of the exported schema and are
  // compared letter for letter by the SQL test.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_Rel_StageAvantageEnNature"), Ident<&N::Ident, &X::Ident>("PK_KAL_Rel_StageAvantageNature"),
      Reference<&N::IdentStage, &X::NumeroStage, &TBaseXiKS::XiStage>(
          RR_Obligatoire, RR_Obligatoire, SqlCardinal("IDENTSTAGE", NonNul), Cle("FK_Rel_Stage", "TXiStage")),
      Reference<&N::IdentAvantageEnNature, &X::NumeroAvantageEnNature, &TBaseXiKS::XiAvantageEnNature>(
          RR_Obligatoire, RR_Obligatoire, SqlCardinal("IDENTAVENATGEENNATURE", NonNul),
          Cle("FK_Rel_AvantageEnNature", "TXiAvantageEnNature")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationStageAvantageEnNature, TypeRelationStageAvantageEnNature,
                                TypeNetRelationStageAvantageEnNature>;

// --- instanciators ---------------------------------------------------------------------------

TNetXi* TInstanciateurStage::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  // Names the current descriptor, though a base set to version 11.0.1 answers "STAGE" with
  // TNetStageAvant11_0_2.
  return InstancierTableKS<TInstanciateurStage, TNetStage>(ANetBase, ALigne);
}

TNetXi* TInstanciateurDatesDeStage::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurDatesDeStage, TNetDatesDeStage>(ANetBase, ALigne);
}

TNetXi* TInstanciateurDocumentDeStage::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurDocumentDeStage, TNetDocumentDeStage>(ANetBase, ALigne);
}

// Also registers the benefits' initial-rows manager.
TNetXi* TInstanciateurAvantageEnNature::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurAvantageEnNature, TNetAvantageEnNature>(ANetBase, ALigne);
  // A base of another class gets its descriptor without the manager. The temporary Ptr keeps the
  // new manager alive until the end of the call that registers it.
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiAvantageEnNature::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxAvantageEnNature>(base).get());
  return descripteur;
}

TNetXi* TInstanciateurRelationStageAvantageEnNature::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationStageAvantageEnNature, TNetRelationStageAvantageEnNature>(ANetBase,
                                                                                                           ALigne);
}

KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxAvantageEnNature)

}  // namespace ks
