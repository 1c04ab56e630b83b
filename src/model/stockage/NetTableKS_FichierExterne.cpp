#include "model/stockage/NetTableKS_FichierExterne.h"

#include "model/base/BaseXiKS.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

namespace net_table_fichier_externe {

constexpr auto cObligatoireNTFE = TypeRegleReference::RR_Obligatoire;

template <class X>
TXiClientServeur_* TableNTFE(const TNetXiKS& ADescripteur, X* (TBaseXiKS::*AAcces)() const) {
  return ADescripteur.BaseXiKS() ? (ADescripteur.BaseXiKS()->*AAcces)() : nullptr;
}

}  // namespace net_table_fichier_externe

using namespace net_table_fichier_externe;

// --- external files -----------------------------------------------------------------------------

bool TNetFichierExterneCP::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_FICHIEREXTERNE"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_FICHIEREXTERNE");
  TStructureChamp* genre = ColonneSQLStockee<TStructureChampCardinal>(AStructure, "GENRE", true);
  TStructureChamp* chemin = ColonneSQLStockee<TStructureChampChaine>(AStructure, "CHEMINRELATIF", true, 255);
  ColonneSQLStockee<TStructureChampInteger>(AStructure, "TAILLE", false);
  ColonneSQLStockee<TStructureChampChaine>(AStructure, "CHECKSUM", false, 65);
  IndexSQLStockee(AStructure, "IX_KAL_FICHIEREXTERNE", {genre, chemin}, true);
  return true;
}

void TNetFichierExterneCP::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetFichierExterneCP*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("GENRE"))->SetValeur(e.Genre);
  AChamps.GetItem(QStringLiteral("CHEMINRELATIF"))->SetValeur(e.CheminRelatif);
  // The column is a 32-bit integer: the size's low 32 bits, signed.
  AChamps.GetItem(QStringLiteral("TAILLE"))->SetValeur(int32_t(uint32_t(uint64_t(e.Taille))));
  AChamps.GetItem(QStringLiteral("CHECKSUM"))->SetValeur(e.Checksum);
}

void TNetFichierExterneCP::ApresLecture(Ptr<IResultat>& AErreur) {
  TNetXiKSTypeFichierExterne::ApresLecture(AErreur);
  IInfosNetBase* infos = InfosNetBase();
  if (!infos || EtatPresent(infos->Etats(), EtatNetBaseFluxRecu)) return;
  // A file converted from another version keeps the files on disk as they are.
  if (!(TypeVersion(infos->GetVersionFichier(), 3) == TypeVersion(infos->GetVersionDonnees(), 3))) return;
  if (const Ptr<IServiceFichierExterne> service = ServiceFichierExterne(BaseXiKS())) service->RollBack();
}

void TNetFichierExterneCP::ApresEcriture(Ptr<IResultat>& AErreur) {
  TNetXiKSTypeFichierExterne::ApresEcriture(AErreur);
  IInfosNetBase* infos = InfosNetBase();
  if (infos && EtatPresent(infos->Etats(), EtatNetBaseCopieDeTravail)) return;
  if (const Ptr<IServiceFichierExterne> service = ServiceFichierExterne(BaseXiKS()))
    service->SupprimerRollBackInformations();
}

// --- attached documents -------------------------------------------------------------------------

bool TNetDocumentJoint::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_DOCUMENTJOINT"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_DOCUMENTJOINT");
  ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTPROFESSEUR", true);
  ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTFICHIEREXTERNE", true);
  ColonneSQLStockee<TStructureChampChaine>(AStructure, "PATHORIGINALSURCLIENT", false, 255);
  return true;
}

void TNetDocumentJoint::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                               const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_DOCUMENTJOINTPROFESSEUR", "IDENTPROFESSEUR", "TXiRessource");
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_DOCUMENTJOINTFICHIEREXT", "IDENTFICHIEREXTERNE",
                         "TXiFichierExterne");
}

void TNetDocumentJoint::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetDocumentJoint*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTPROFESSEUR"))->SetValeur(e.IdentProfesseur);
  AChamps.GetItem(QStringLiteral("IDENTFICHIEREXTERNE"))->SetValeur(e.IdentFichierExterne);
  AChamps.GetItem(QStringLiteral("PATHORIGINALSURCLIENT"))->SetValeur(e.PathOriginalSurClient);
}

void TNetDocumentJoint::ConvertirLecture(const TypeNetDocumentJoint& AEnr, TypeDocumentJoint& ARecord,
                                         Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroRessource = IdentEnNumero(TableNTFE(*this, &TBaseXiKS::XiRessource), AEnr.IdentProfesseur,
                                          cObligatoireNTFE, AErreur, TableConvertie());
  ARecord.NumeroFichierExterne = IdentEnNumero(TableNTFE(*this, &TBaseXiKS::XiFichierExterne), AEnr.IdentFichierExterne,
                                               cObligatoireNTFE, AErreur, TableConvertie());
  ARecord.PathOriginalSurClient = AEnr.PathOriginalSurClient;
}

void TNetDocumentJoint::ConvertirEcriture(const TypeDocumentJoint& ARecord, uint32_t, bool, TypeNetDocumentJoint& AEnr,
                                          Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentProfesseur = NumeroEnIdent(TableNTFE(*this, &TBaseXiKS::XiRessource), ARecord.NumeroRessource,
                                       cObligatoireNTFE, AErreur, TableConvertie());
  AEnr.IdentFichierExterne = NumeroEnIdent(TableNTFE(*this, &TBaseXiKS::XiFichierExterne), ARecord.NumeroFichierExterne,
                                           cObligatoireNTFE, AErreur, TableConvertie());
  AEnr.PathOriginalSurClient = ARecord.PathOriginalSurClient;
}

// --- documents of a programme content -------------------------------------------------------------

bool TNetRelationDocumentJoint::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_DOCUMENTJOINT"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_REL_DOCUMENTJOINT");
  TStructureChamp* contenu = ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTPROGRAMMECONTENU", true);
  TStructureChamp* document = ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTDOCUMENTJOINT", true);
  IndexSQLStockee(AStructure, "IX_KAL_REL_DOCUMENTJOINT", {contenu, document}, true);
  return true;
}

void TNetRelationDocumentJoint::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                       const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_RELDOCJOINTPROGRCONT", "IDENTPROGRAMMECONTENU",
                         "TXiProgrammeContenu");
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_RELDOCJOINTDOCJOINT", "IDENTDOCUMENTJOINT", "TXiDocumentJoint");
}

void TNetRelationDocumentJoint::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationDocumentJoint*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTPROGRAMMECONTENU"))->SetValeur(e.IdentProgrammeContenu);
  AChamps.GetItem(QStringLiteral("IDENTDOCUMENTJOINT"))->SetValeur(e.IdentDocumentJoint);
}

void TNetRelationDocumentJoint::ConvertirLecture(const TypeNetRelationDocumentJoint& AEnr,
                                                 TypeRelationDocumentJoint& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroProgrammeContenu =
      IdentEnNumero(TableNTFE(*this, &TBaseXiKS::XiProgrammeContenu), AEnr.IdentProgrammeContenu, cObligatoireNTFE,
                    AErreur, TableConvertie());
  ARecord.NumeroDocumentJoint = IdentEnNumero(TableNTFE(*this, &TBaseXiKS::XiDocumentJoint), AEnr.IdentDocumentJoint,
                                              cObligatoireNTFE, AErreur, TableConvertie());
}

void TNetRelationDocumentJoint::ConvertirEcriture(const TypeRelationDocumentJoint& ARecord, uint32_t, bool,
                                                  TypeNetRelationDocumentJoint& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentProgrammeContenu =
      NumeroEnIdent(TableNTFE(*this, &TBaseXiKS::XiProgrammeContenu), ARecord.NumeroProgrammeContenu, cObligatoireNTFE,
                    AErreur, TableConvertie());
  AEnr.IdentDocumentJoint = NumeroEnIdent(TableNTFE(*this, &TBaseXiKS::XiDocumentJoint), ARecord.NumeroDocumentJoint,
                                          cObligatoireNTFE, AErreur, TableConvertie());
}

// --- instanciators ------------------------------------------------------------------------

TNetXi* TInstanciateurFichierExterne::Instancier(TNetBase* ANetBase) {
  TNetXi* descripteur = InstancierTableKS(ANetBase, LigneTableKS(17), {}, &FabriqueNetXiKS<TNetFichierExterne>,
                                          &TXiFichierExterne::Class());
  // A working copy leaves the configuration of its source's files alone.
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (base && base->XiFichierExterne() && !ANetBase->EtatActif(EtatNetBaseCopieDeTravail))
    base->XiFichierExterne()->InitialiserConfiguration(ANetBase->NomFichier());
  return descripteur;
}

TNetXi* TInstanciateurDocumentJoint::Instancier(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(79), {}, &FabriqueNetXiKS<TNetDocumentJoint>,
                           &TXiDocumentJoint::Class());
}

TNetXi* TInstanciateurRelationDocumentJoint::Instancier(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(93), {}, &FabriqueNetXiKS<TNetRelationDocumentJoint>,
                           &TXiRelationDocumentJoint::Class());
}

}  // namespace ks
