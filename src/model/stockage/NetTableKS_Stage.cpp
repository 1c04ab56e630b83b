#include "model/stockage/NetTableKS_Stage.h"

#include "core/objects/ChainesRessources.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ConfigurationModele.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Ressource.h"

KS_CHAINE_RESSOURCE(NetTableKS_Stage, AvantageTransport, "Transport")
KS_CHAINE_RESSOURCE(NetTableKS_Stage, AvantageTicketsRestaurant, "Tickets restaurant")
KS_CHAINE_RESSOURCE(NetTableKS_Stage, AvantageHebergement, "Hébergement")

namespace ks {

namespace net_table_stage {

constexpr auto cOptionnelleNTS = TypeRegleReference::RR_Optionnelle;
constexpr auto cObligatoireNTS = TypeRegleReference::RR_Obligatoire;

template <class A>
TXiClientServeur_* TableNTS(const TNetXiKS& ADescripteur, A AAcces) {
  TBaseXiKS* base = ADescripteur.BaseXiKS();
  return base ? (base->*AAcces)() : nullptr;
}

template <class A>
uint32_t LireNTS(const TNetXiKS& ADescripteur, A AAcces, uint32_t AIdent, TypeRegleReference ARegle,
                 Ptr<IResultat>& AErreur) {
  return IdentEnNumero(TableNTS(ADescripteur, AAcces), AIdent, ARegle, AErreur, ADescripteur.TableConvertie());
}
template <class A>
uint32_t EcrireNTS(const TNetXiKS& ADescripteur, A AAcces, uint32_t ANumero, TypeRegleReference ARegle,
                   Ptr<IResultat>& AErreur) {
  return NumeroEnIdent(TableNTS(ADescripteur, AAcces), ANumero, ARegle, AErreur, ADescripteur.TableConvertie());
}

}  // namespace net_table_stage

using namespace net_table_stage;

// --- internships -----------------------------------------------------------------------------

void LireStageKS(const TNetXiKS& ADescripteur, const TypeNetStage& AEnr, TypeStage& ARecord, Ptr<IResultat>& AErreur) {
  const TNetXiKS& d = ADescripteur;
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroEtudiant = LireNTS(d, &TBaseXiKS::XiEleve, AEnr.NumeroEtudiant, cOptionnelleNTS, AErreur);
  ARecord.NumeroEntreprise = LireNTS(d, &TBaseXiKS::XiEntreprise, AEnr.NumeroEntreprise, cOptionnelleNTS, AErreur);
  ARecord.NumeroMaitreDeStage =
      LireNTS(d, &TBaseXiKS::XiMaitreDeStage, AEnr.NumeroMaitreDeStage, cOptionnelleNTS, AErreur);
  ARecord.Sujet = AEnr.Sujet;
  ARecord.NumeroEnseignantTuteur =
      LireNTS(d, &TBaseXiKS::XiRessource, AEnr.NumeroEnseignantTuteur, cOptionnelleNTS, AErreur);
  ARecord.NumeroEnseignantResponsable =
      LireNTS(d, &TBaseXiKS::XiRessource, AEnr.NumeroEnseignantResponsable, cOptionnelleNTS, AErreur);
  ARecord.RemunerationMensuelle = AEnr.RemunerationMensuelle;
  ARecord.Devise = AEnr.Devise;
}

void TNetStage::ConvertirLecture(const TypeNetStage& AEnregistrement, TypeStage& ARecord, Ptr<IResultat>& AErreur) {
  LireStageKS(*this, AEnregistrement, ARecord, AErreur);
}

void TNetStageAvant11_0_2::ConvertirLecture(const TypeNetStageAvant11_0_2& AEnr, TypeStage& ARecord,
                                            Ptr<IResultat>& AErreur) {
  TypeNetStage e;
  e.Ident = AEnr.Ident;
  e.NumeroEtudiant = AEnr.NumeroEtudiant;
  e.NumeroEntreprise = AEnr.NumeroEntreprise;
  e.NumeroMaitreDeStage = AEnr.NumeroMaitreDeStage;
  e.Sujet = AEnr.Sujet;
  // No teachers, no pay; the currency of hourly costs of the configuration.
  TBaseXiKS* base = BaseXiKS();
  IConfigurationModele* configuration = base ? base->ConfigurationModele() : nullptr;
  e.Devise = configuration ? configuration->DeviseCoutHoraire() : TypeDevise::DCH_Euro;
  LireStageKS(*this, e, ARecord, AErreur);
}

void TNetStage::ConvertirEcriture(const TypeStage& ARecord, uint32_t, bool, TypeNetStage& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.NumeroEtudiant = EcrireNTS(*this, &TBaseXiKS::XiEleve, ARecord.NumeroEtudiant, cOptionnelleNTS, AErreur);
  AEnr.NumeroEntreprise = EcrireNTS(*this, &TBaseXiKS::XiEntreprise, ARecord.NumeroEntreprise, cOptionnelleNTS, AErreur);
  AEnr.NumeroMaitreDeStage =
      EcrireNTS(*this, &TBaseXiKS::XiMaitreDeStage, ARecord.NumeroMaitreDeStage, cOptionnelleNTS, AErreur);
  AEnr.Sujet = ARecord.Sujet;
  AEnr.NumeroEnseignantTuteur =
      EcrireNTS(*this, &TBaseXiKS::XiRessource, ARecord.NumeroEnseignantTuteur, cOptionnelleNTS, AErreur);
  AEnr.NumeroEnseignantResponsable =
      EcrireNTS(*this, &TBaseXiKS::XiRessource, ARecord.NumeroEnseignantResponsable, cOptionnelleNTS, AErreur);
  AEnr.RemunerationMensuelle = ARecord.RemunerationMensuelle;
  AEnr.Devise = ARecord.Devise;
}

bool TNetStage::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_STAGE"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* etudiant = ColonneReferenceSQL(AStructure, "IDENTETUDIANT", false);
  ColonneReferenceSQL(AStructure, "IDENTENTREPRISE", false);
  ColonneReferenceSQL(AStructure, "IDENTMAITREDESTAGE", false);
  ColonneTexteSQL(AStructure, "SUJET", 60);
  ColonneReferenceSQL(AStructure, "IDENTENSEIGNANTTUTEUR", false);
  ColonneReferenceSQL(AStructure, "IDENTENSEIGNANTRESPONSABLE", false);
  ColonneSQLStockee<TStructureChampDouble>(AStructure, "REMUNERATION", false);
  ColonneTexteSQL(AStructure, "DEVISE", 30);
  ClePrimaireSQL(AStructure, "PK_KAL_STAGE", ident);
  IndexSQLStockee(AStructure, "IX_KAL_STAGE", {etudiant}, false);
  return true;
}

void TNetStage::DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_STAGEETUDIANT", "IDENTETUDIANT", "TXiEleve");
  CleEtrangereSQL(AStructure, AStructures, "FK_STAGEENTREPRISE", "IDENTENTREPRISE", "TXiEntreprise");
  CleEtrangereSQL(AStructure, AStructures, "FK_STAGEMAITREDESTAGE", "IDENTMAITREDESTAGE", "TXiMaitreDeStage");
  CleEtrangereSQL(AStructure, AStructures, "FK_STAGEENSEIGNANTTUTEUR", "IDENTENSEIGNANTTUTEUR", "TXiRessource");
  CleEtrangereSQL(AStructure, AStructures, "FK_STAGEENSEIGNANTRESPONSABLE", "IDENTENSEIGNANTRESPONSABLE",
                  "TXiRessource");
}

void TNetStage::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetStage*>(AEnregistrement);
  const auto champ = [&AChamps](const char* ANom) { return AChamps.GetItem(QString::fromLatin1(ANom)); };
  champ("IDENT")->SetValeur(e.Ident);
  champ("IDENTETUDIANT")->SetValeur(e.NumeroEtudiant);
  champ("IDENTENTREPRISE")->SetValeur(e.NumeroEntreprise);
  champ("IDENTMAITREDESTAGE")->SetValeur(e.NumeroMaitreDeStage);
  champ("SUJET")->SetValeur(e.Sujet);
  champ("IDENTENSEIGNANTTUTEUR")->SetValeur(e.NumeroEnseignantTuteur);
  champ("IDENTENSEIGNANTRESPONSABLE")->SetValeur(e.NumeroEnseignantResponsable);
  champ("REMUNERATION")->SetValeur(e.RemunerationMensuelle);
  champ("DEVISE")->SetValeur(LibelleDevise(e.Devise));
}

// --- periods ---------------------------------------------------------------------------------

void TNetDatesDeStage::ConvertirLecture(const TypeNetDatesDeStage& AEnr, TypeDatesDeStage& ARecord,
                                        Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroStage = LireNTS(*this, &TBaseXiKS::XiStage, AEnr.NumeroStage, cOptionnelleNTS, AErreur);
  ARecord.DateDebut = AEnr.DateDebut;
  ARecord.DateFin = AEnr.DateFin;
}

void TNetDatesDeStage::ConvertirEcriture(const TypeDatesDeStage& ARecord, uint32_t, bool, TypeNetDatesDeStage& AEnr,
                                         Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.NumeroStage = EcrireNTS(*this, &TBaseXiKS::XiStage, ARecord.NumeroStage, cOptionnelleNTS, AErreur);
  AEnr.DateDebut = ARecord.DateDebut;
  AEnr.DateFin = ARecord.DateFin;
}

bool TNetDatesDeStage::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_DATESDESTAGE"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* stage = ColonneReferenceSQL(AStructure, "IDENTSTAGE", false);
  TStructureChamp* debut = ColonneSQLStockee<TStructureChampDate>(AStructure, "DATEDEBUT", false);
  ColonneSQLStockee<TStructureChampDate>(AStructure, "DATEFIN", false);
  ClePrimaireSQL(AStructure, "PK_KAL_DATESDESTAGE", ident);
  IndexSQLStockee(AStructure, "IX_KAL_DATESDESTAGE_DTDEB", {debut}, false);
  IndexSQLStockee(AStructure, "IX_KAL_DATESDESTAGE_STAGE", {stage}, false);
  return true;
}

void TNetDatesDeStage::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                              const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_DATESDESTAGESTAGE", "IDENTSTAGE", "TXiStage");
}

void TNetDatesDeStage::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetDatesDeStage*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTSTAGE"))->SetValeur(e.NumeroStage);
  AChamps.GetItem(QStringLiteral("DATEDEBUT"))->SetValeur(double(e.DateDebut));
  AChamps.GetItem(QStringLiteral("DATEFIN"))->SetValeur(double(e.DateFin));
}

// --- documents -------------------------------------------------------------------------------

void TNetDocumentDeStage::ConvertirLecture(const TypeNetDocumentDeStage& AEnr, TypeDocumentDeStage& ARecord,
                                           Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroStage = LireNTS(*this, &TBaseXiKS::XiStage, AEnr.IdentStage, cObligatoireNTS, AErreur);
  ARecord.NumeroFichierExterne =
      LireNTS(*this, &TBaseXiKS::XiFichierExterne, AEnr.IdentFichierExterne, cObligatoireNTS, AErreur);
  ARecord.PathOriginalSurClient = AEnr.PathOriginalSurClient;
}

void TNetDocumentDeStage::ConvertirEcriture(const TypeDocumentDeStage& ARecord, uint32_t, bool,
                                            TypeNetDocumentDeStage& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentStage = EcrireNTS(*this, &TBaseXiKS::XiStage, ARecord.NumeroStage, cObligatoireNTS, AErreur);
  AEnr.IdentFichierExterne =
      EcrireNTS(*this, &TBaseXiKS::XiFichierExterne, ARecord.NumeroFichierExterne, cObligatoireNTS, AErreur);
  AEnr.PathOriginalSurClient = ARecord.PathOriginalSurClient;
}

bool TNetDocumentDeStage::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_DOCUMENTDESTAGE"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneReferenceSQL(AStructure, "IDENTSTAGE", true);
  ColonneReferenceSQL(AStructure, "IDENTFICHIEREXTERNE", true);
  ColonneTexteSQL(AStructure, "PATHORIGINALSURCLIENT", 255);
  ClePrimaireSQL(AStructure, "PK_KAL_DOCUMENTDESTAGE", ident);
  return true;
}

void TNetDocumentDeStage::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                 const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_DOCUMENTDESTAGESTAGE", "IDENTSTAGE", "TXiStage");
  CleEtrangereSQL(AStructure, AStructures, "FK_DOCUMENTDESTAGEFICHIEREXT", "IDENTFICHIEREXTERNE", "TXiFichierExterne");
}

void TNetDocumentDeStage::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetDocumentDeStage*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTSTAGE"))->SetValeur(e.IdentStage);
  AChamps.GetItem(QStringLiteral("IDENTFICHIEREXTERNE"))->SetValeur(e.IdentFichierExterne);
  AChamps.GetItem(QStringLiteral("PATHORIGINALSURCLIENT"))->SetValeur(e.PathOriginalSurClient);
}

// --- benefits in kind ------------------------------------------------------------------------

void TNetAvantageEnNature::ConvertirLecture(const TypeNetAvantageEnNature& AEnr, TypeAvantageEnNature& ARecord,
                                            Ptr<IResultat>&) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Libelle = AEnr.Libelle;
}

void TNetAvantageEnNature::ConvertirEcriture(const TypeAvantageEnNature& ARecord, uint32_t, bool,
                                             TypeNetAvantageEnNature& AEnr, Ptr<IResultat>&) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Libelle = ARecord.Libelle;
}

bool TNetAvantageEnNature::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_AvantageEnNature"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneTexteSQL(AStructure, "LIBELLE", 255);
  ClePrimaireSQL(AStructure, "PK_KAL_AvantageEnNature", ident);
  return true;
}

void TNetAvantageEnNature::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetAvantageEnNature*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("LIBELLE"))->SetValeur(e.Libelle);
}

void TGestionnaireArticlesInitiauxAvantageEnNature::CreerArticlesInitiaux(bool) {
  TXiAvantageEnNature* table = BaseXiKS() ? BaseXiKS()->XiAvantageEnNature() : nullptr;
  if (!table) return;
  const Ptr<IServiceAvantageEnNature> service = ServiceAvantageEnNature(BaseXiKS());
  if (!service) return;
  for (const TChaineRessource* libelle : {&NetTableKS_Stage_RS_AvantageTransport,
                                          &NetTableKS_Stage_RS_AvantageTicketsRestaurant,
                                          &NetTableKS_Stage_RS_AvantageHebergement}) {
    const QString texte = (*libelle)();
    if (table->NumeroParLibelle(texte) != 0) continue;
    try {
      uint32_t cree = 0;
      service->Creer(texte, cree);
    } catch (const Exception&) {
      // A refused benefit leaves the next one to be created.
    }
  }
}

// --- benefits of an internship ---------------------------------------------------------------

void TNetRelationStageAvantageEnNature::ConvertirLecture(const TypeNetRelationStageAvantageEnNature& AEnr,
                                                         TypeRelationStageAvantageEnNature& ARecord,
                                                         Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroStage = LireNTS(*this, &TBaseXiKS::XiStage, AEnr.IdentStage, cObligatoireNTS, AErreur);
  ARecord.NumeroAvantageEnNature =
      LireNTS(*this, &TBaseXiKS::XiAvantageEnNature, AEnr.IdentAvantageEnNature, cObligatoireNTS, AErreur);
}

void TNetRelationStageAvantageEnNature::ConvertirEcriture(const TypeRelationStageAvantageEnNature& ARecord, uint32_t,
                                                          bool, TypeNetRelationStageAvantageEnNature& AEnr,
                                                          Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentStage = EcrireNTS(*this, &TBaseXiKS::XiStage, ARecord.NumeroStage, cObligatoireNTS, AErreur);
  AEnr.IdentAvantageEnNature =
      EcrireNTS(*this, &TBaseXiKS::XiAvantageEnNature, ARecord.NumeroAvantageEnNature, cObligatoireNTS, AErreur);
}

bool TNetRelationStageAvantageEnNature::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_Rel_StageAvantageEnNature"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneSQLStockee<TStructureChampCardinal>(AStructure, "IDENTSTAGE", true);
  ColonneSQLStockee<TStructureChampCardinal>(AStructure, "IDENTAVENATGEENNATURE", true);
  ClePrimaireSQL(AStructure, "PK_KAL_Rel_StageAvantageNature", ident);
  return true;
}

void TNetRelationStageAvantageEnNature::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                               const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_Rel_Stage", "IDENTSTAGE", "TXiStage");
  CleEtrangereSQL(AStructure, AStructures, "FK_Rel_AvantageEnNature", "IDENTAVENATGEENNATURE", "TXiAvantageEnNature");
}

void TNetRelationStageAvantageEnNature::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                          const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationStageAvantageEnNature*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTSTAGE"))->SetValeur(e.IdentStage);
  AChamps.GetItem(QStringLiteral("IDENTAVENATGEENNATURE"))->SetValeur(e.IdentAvantageEnNature);
}

// --- instanciators ---------------------------------------------------------------------------

TNetXi* TInstanciateursStage::Stage(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(117), {&FabriqueNetXiKS<TNetStageAvant11_0_2>},
                           &FabriqueNetXiKS<TNetStage>, &TXiStage::Class());
}

TNetXi* TInstanciateursStage::DatesDeStage(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(118), {}, &FabriqueNetXiKS<TNetDatesDeStage>,
                           &TXiDatesDeStage::Class());
}

TNetXi* TInstanciateursStage::DocumentDeStage(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(119), {}, &FabriqueNetXiKS<TNetDocumentDeStage>,
                           &TXiDocumentDeStage::Class());
}

TNetXi* TInstanciateursStage::AvantageEnNature(TNetBase* ANetBase) {
  TNetXi* descripteur = InstancierTableKS(ANetBase, LigneTableKS(4), {}, &FabriqueNetXiKS<TNetAvantageEnNature>,
                                          &TXiAvantageEnNature::Class());
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiAvantageEnNature::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxAvantageEnNature>(base).get());
  return descripteur;
}

TNetXi* TInstanciateursStage::RelationStageAvantageEnNature(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(120), {}, &FabriqueNetXiKS<TNetRelationStageAvantageEnNature>,
                           &TXiRelationStageAvantageEnNature::Class());
}

}  // namespace ks
