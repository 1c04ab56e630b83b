#include "model/stockage/NetTableKS_MaquetteBulletin.h"

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "model/base/BaseXiKS.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableCP_Entete.h"

KS_CHAINE_RESSOURCE_EXTERNE(Chaines_KS, Appreciations)

namespace ks {

KS_CHAINE_RESSOURCE(NetTableKS_MaquetteBulletin, Standard, "Standard")

namespace net_table_maquette_bulletin {

constexpr auto cOptionnelleNTMB = TypeRegleReference::RR_Optionnelle;

TXiClientServeur_* EntetesNTMB(const TNetXiKS& AD) {
  return AD.BaseXiKS() ? AD.BaseXiKS()->XiEntete() : nullptr;
}
TXiClientServeur_* SignaturesNTMB(const TNetXiKS& AD) {
  return AD.BaseXiKS() ? AD.BaseXiKS()->XiSignature() : nullptr;
}

// The letterhead choice of the stored Cardinal: its low byte.
TypeOptionEnteteEtablissementPourReleveEtBulletin OptionEnteteNTMB(uint32_t AValeur) {
  return TypeOptionEnteteEtablissementPourReleveEtBulletin(uint8_t(AValeur & 0xFF));
}

// The fields every layout of both tables shares, read (ARecord: a report
// card's or a transcript's row).
template <class E, class R>
void LireCommunNTMB(const TNetXiKS& AD, const E& AEnr, R& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Libelle = AEnr.Libelle;
  ARecord.EstParDefaut = AEnr.EstParDefaut;
  ARecord.Titre = AEnr.Titre;
  ARecord.OptionEnteteEtablissement = OptionEnteteNTMB(AEnr.OptionEnteteEtablissement);
  ARecord.NomEntete = AEnr.NomEntete;
  ARecord.NumeroEntete =
      IdentEnNumero(EntetesNTMB(AD), AEnr.IdentEntete, cOptionnelleNTMB, AErreur, AD.TableConvertie());
  ARecord.OptionsAffichageEleve = AEnr.OptionsAffichageEleve;
  ARecord.OptionsAffichageDestinataire = AEnr.OptionsAffichageDestinataire;
  ARecord.OptionsAffichageMentionParticuliere = AEnr.OptionsAffichageMentionParticuliere;
  ARecord.LibelleMention = AEnr.LibelleMention;
  ARecord.OptionsAffichageQuelsServices = AEnr.OptionsAffichageQuelsServices;
  ARecord.OptionsAffichageQuelsSousServices = AEnr.OptionsAffichageQuelsSousServices;
  ARecord.OptionsAffichageVieScolaire = AEnr.OptionsAffichageVieScolaire;
  ARecord.AvecSignataire = AEnr.AvecSignataire;
  ARecord.NomSignataire = AEnr.NomSignataire;
  ARecord.NumeroSignature =
      IdentEnNumero(SignaturesNTMB(AD), AEnr.IdentSignature, cOptionnelleNTMB, AErreur, AD.TableConvertie());
}

// The same fields written.
template <class R, class E>
void EcrireCommunNTMB(const TNetXiKS& AD, const R& ARecord, E& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Libelle = ARecord.Libelle;
  AEnr.EstParDefaut = ARecord.EstParDefaut;
  AEnr.Titre = ARecord.Titre;
  AEnr.OptionEnteteEtablissement = uint32_t(ARecord.OptionEnteteEtablissement);
  AEnr.NomEntete = ARecord.NomEntete;
  AEnr.IdentEntete =
      NumeroEnIdent(EntetesNTMB(AD), ARecord.NumeroEntete, cOptionnelleNTMB, AErreur, AD.TableConvertie());
  AEnr.OptionsAffichageEleve = ARecord.OptionsAffichageEleve;
  AEnr.OptionsAffichageDestinataire = ARecord.OptionsAffichageDestinataire;
  AEnr.OptionsAffichageMentionParticuliere = ARecord.OptionsAffichageMentionParticuliere;
  AEnr.LibelleMention = ARecord.LibelleMention;
  AEnr.OptionsAffichageQuelsServices = ARecord.OptionsAffichageQuelsServices;
  AEnr.OptionsAffichageQuelsSousServices = ARecord.OptionsAffichageQuelsSousServices;
  AEnr.OptionsAffichageVieScolaire = ARecord.OptionsAffichageVieScolaire;
  AEnr.AvecSignataire = ARecord.AvecSignataire;
  AEnr.NomSignataire = ARecord.NomSignataire;
  AEnr.IdentSignature =
      NumeroEnIdent(SignaturesNTMB(AD), ARecord.NumeroSignature, cOptionnelleNTMB, AErreur, AD.TableConvertie());
}

// An older report card's services and averages in the current set (see the
// header); AAvant11_0_2: the file had no appraisals heading.
TypeEnsembleOptionServiceEtMoyennePourBulletin ConvertirOptionsAvant12NTMB(
    const TypeEnsembleOptionServiceEtMoyennePourBulletinAvant12_0_0& AAncien, bool AAvant11_0_2) {
  using A = TypeOptionsServiceEtMoyennePourBulletinAvant12_0_0;
  using N = TypeOptionsServiceEtMoyennePourBulletin;
  TypeEnsembleOptionServiceEtMoyennePourBulletin options{};
  for (int i = 0; i <= int(A::TOSMB_AfficherAppreciations); ++i)
    if (AAncien.Contient(A(i))) options.Inclure(N(i));
  if (AAvant11_0_2) options.Inclure(N::TOSMB_AfficherAppreciations);
  if (AAncien.Contient(A::TOSMB_AfficherCoefficients)) {
    options.Inclure(N::TOSMB_AfficherCoefficientsServices);
    options.Inclure(N::TOSMB_AfficherCoefficientsSousServices);
    options.Inclure(N::TOSMB_AfficherCoefficientsGenre);
  }
  return options;
}

// An older report card read (both layouts); ALibelleAppreciation: the stored heading, nil below 11.0.2.
template <class E>
void LireBulletinAncienNTMB(const TNetXiKS& AD, const E& AEnr, const QString* ALibelleAppreciation,
                            TypeMaquetteBulletin& ARecord, Ptr<IResultat>& AErreur) {
  LireCommunNTMB(AD, AEnr, ARecord, AErreur);
  ARecord.LibelleAppreciation = ALibelleAppreciation ? *ALibelleAppreciation : Chaines_KS_RS_Appreciations();
  ARecord.OptionsAffichageServiceEtMoyenne =
      ConvertirOptionsAvant12NTMB(AEnr.OptionsAffichageServiceEtMoyenne, ALibelleAppreciation == nullptr);
  ARecord.OptionsAffichageAppreciation = {TypeOptionsAppreciationPourBulletin::TOAB_AfficherObservationGenerale,
                                          TypeOptionsAppreciationPourBulletin::TOAB_AfficherDecision};
  ARecord.LibelleCorrection.clear();
  ARecord.LibelleMoyenneCorrigee.clear();
}

// The columns both tables declare before their own ones: IDENT to LIBELLEMENTION.
void DeclarerDebutNTMB(TStructureTable& AStructure, const char* APK, TStructureChamp*& ALibelle) {
  ColonneIdentSQLStockee(AStructure, APK);
  ALibelle = ColonneTexteSQL(AStructure, "LIBELLE", 255, true);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "ESTPARDEFAUT", false);
  ColonneTexteSQL(AStructure, "TITRE", 255);
  ColonneEntierSQL(AStructure, "OPTIONENTETEETAB");
  ColonneTexteSQL(AStructure, "NOMENTETE", 255);
  ColonneReferenceSQL(AStructure, "IDENTENTETE", false);
  ColonneSQLStockee<TStructureChampCardinal>(AStructure, "OptionsEleve", false);
  ColonneSQLStockee<TStructureChampCardinal>(AStructure, "OptionsDestinataire", false);
  ColonneSQLStockee<TStructureChampCardinal>(AStructure, "OptionsMentionParticuliere", false);
  ColonneTexteSQL(AStructure, "LIBELLEMENTION", 255);
}

// The values of those columns.
template <class E>
void RemplirDebutNTMB(TDictionnaireStructureChamp& AChamps, const E& e) {
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("LIBELLE"))->SetValeur(e.Libelle);
  AChamps.GetItem(QStringLiteral("ESTPARDEFAUT"))->SetValeur(bool(e.EstParDefaut));
  AChamps.GetItem(QStringLiteral("TITRE"))->SetValeur(e.Titre);
  AChamps.GetItem(QStringLiteral("OPTIONENTETEETAB"))->SetValeur(int32_t(e.OptionEnteteEtablissement & 0xFF));
  AChamps.GetItem(QStringLiteral("NOMENTETE"))->SetValeur(e.NomEntete);
  AChamps.GetItem(QStringLiteral("IDENTENTETE"))->SetValeur(e.IdentEntete);
  AChamps.GetItem(QStringLiteral("OptionsEleve"))
      ->SetValeur(TMethodesEnsembleAffichageElevePourReleveEtBulletin::EnsembleVersCardinal(e.OptionsAffichageEleve));
  AChamps.GetItem(QStringLiteral("OptionsDestinataire"))
      ->SetValeur(TMethodesEnsembleAffichageDestinatairePourReleveEtBulletin::EnsembleVersCardinal(
          e.OptionsAffichageDestinataire));
  AChamps.GetItem(QStringLiteral("OptionsMentionParticuliere"))
      ->SetValeur(TMethodesEnsembleMentionParticulirePourReleveEtBulletin::EnsembleVersCardinal(
          e.OptionsAffichageMentionParticuliere));
  AChamps.GetItem(QStringLiteral("LIBELLEMENTION"))->SetValeur(e.LibelleMention);
}

// The columns after the table's own ones: which services, school life (and
// the appraisals of a report card, given AAppreciation), the signatory.
void DeclarerFinNTMB(TStructureTable& AStructure, bool AAppreciation) {
  ColonneSQLStockee<TStructureChampCardinal>(AStructure, "OptionsQuelsServices", false);
  ColonneSQLStockee<TStructureChampCardinal>(AStructure, "OptionsQuelsSousServices", false);
  ColonneSQLStockee<TStructureChampCardinal>(AStructure, "OptionsVieScolaire", false);
  if (AAppreciation) ColonneSQLStockee<TStructureChampCardinal>(AStructure, "OptionsAppreciation", false);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "AVECSIGNATAIRE", false);
  ColonneTexteSQL(AStructure, "NOMSIGNATAIRE", 255);
  ColonneReferenceSQL(AStructure, "IDENTSIGNATURE", false);
}

template <class E>
void RemplirFinNTMB(TDictionnaireStructureChamp& AChamps, const E& e) {
  using Q = TMethodesEnsembleQuelsServicesPourReleveEtBulletin;
  AChamps.GetItem(QStringLiteral("OptionsQuelsServices"))
      ->SetValeur(Q::EnsembleVersCardinal(e.OptionsAffichageQuelsServices));
  AChamps.GetItem(QStringLiteral("OptionsQuelsSousServices"))
      ->SetValeur(Q::EnsembleVersCardinal(e.OptionsAffichageQuelsSousServices));
  AChamps.GetItem(QStringLiteral("OptionsVieScolaire"))
      ->SetValeur(
          TMethodesEnsembleVieScolairePourReleveEtBulletin::EnsembleVersCardinal(e.OptionsAffichageVieScolaire));
  AChamps.GetItem(QStringLiteral("AVECSIGNATAIRE"))->SetValeur(bool(e.AvecSignataire));
  AChamps.GetItem(QStringLiteral("NOMSIGNATAIRE"))->SetValeur(e.NomSignataire);
  AChamps.GetItem(QStringLiteral("IDENTSIGNATURE"))->SetValeur(e.IdentSignature);
}

// A table without a default template gets "Standard", created then made
// the default through the service S; any failure is ignored.
template <class S>
void CreerMaquetteParDefautNTMB(TBaseXiKS* ABase, uint32_t ANumeroParDefaut) {
  if (!ABase || ANumeroParDefaut != 0) return;
  const Ptr<S> service = GetService<S>(ABase->ListeProxies());
  if (!service) return;
  try {
    uint32_t numero = 0;
    if (service->Creer(NetTableKS_MaquetteBulletin_RS_Standard(), numero) || numero == 0) return;
    service->ModifierEstParDefaut(numero);
  } catch (const Exception&) {
    // Ignored: the next run of the managers tries again.
  }
}

}  // namespace net_table_maquette_bulletin

using namespace net_table_maquette_bulletin;

// --- report-card templates ---------------------------------------------------------------

bool TNetMaquetteBulletin::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_MAQUETTEBULLETIN"));
  TStructureChamp* libelle = nullptr;
  DeclarerDebutNTMB(AStructure, "PK_KAL_MAQUETTEBULLETIN", libelle);
  ColonneTexteSQL(AStructure, "LIBELLEAPPRECIATION", 255);
  ColonneSQLStockee<TStructureChampCardinal>(AStructure, "OptionsServiceEtMoyenne", false);
  ColonneTexteSQL(AStructure, "LIBELLECorrection", 255);
  ColonneTexteSQL(AStructure, "LIBELLEMoyenneCorrigee", 255);
  DeclarerFinNTMB(AStructure, true);
  IndexUniqueSQL(AStructure, "IX_KAL_MAQUETTEBULLETIN", {libelle});
  return true;
}

void TNetMaquetteBulletin::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                  const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_MBULLETINENTETE", "IDENTENTETE", "TXiEntete");
  CleEtrangereSQL(AStructure, AStructures, "FK_MBULLETINSIGNATURE", "IDENTSIGNATURE", "TXiSignature");
}

void TNetMaquetteBulletin::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetMaquetteBulletin*>(AEnregistrement);
  RemplirDebutNTMB(AChamps, e);
  AChamps.GetItem(QStringLiteral("LIBELLEAPPRECIATION"))->SetValeur(e.LibelleAppreciation);
  AChamps.GetItem(QStringLiteral("OptionsServiceEtMoyenne"))
      ->SetValeur(
          TMethodesEnsembleServiceEtMoyennePourBulletin::EnsembleVersCardinal(e.OptionsAffichageServiceEtMoyenne));
  AChamps.GetItem(QStringLiteral("LIBELLECorrection"))->SetValeur(e.LibelleCorrection);
  AChamps.GetItem(QStringLiteral("LIBELLEMoyenneCorrigee"))->SetValeur(e.LibelleMoyenneCorrigee);
  RemplirFinNTMB(AChamps, e);
  AChamps.GetItem(QStringLiteral("OptionsAppreciation"))
      ->SetValeur(TMethodesEnsembleAppreciationPourBulletin::EnsembleVersCardinal(e.OptionsAffichageAppreciation));
}

void TNetMaquetteBulletin::ConvertirLecture(const TypeNetMaquetteBulletin& AEnr, TypeMaquetteBulletin& ARecord,
                                            Ptr<IResultat>& AErreur) {
  LireCommunNTMB(*this, AEnr, ARecord, AErreur);
  ARecord.LibelleAppreciation = AEnr.LibelleAppreciation;
  ARecord.OptionsAffichageServiceEtMoyenne = AEnr.OptionsAffichageServiceEtMoyenne;
  ARecord.LibelleCorrection = AEnr.LibelleCorrection;
  ARecord.LibelleMoyenneCorrigee = AEnr.LibelleMoyenneCorrigee;
  ARecord.OptionsAffichageAppreciation = AEnr.OptionsAffichageAppreciation;
}

void TNetMaquetteBulletin::ConvertirEcriture(const TypeMaquetteBulletin& ARecord, uint32_t, bool,
                                             TypeNetMaquetteBulletin& AEnr, Ptr<IResultat>& AErreur) {
  EcrireCommunNTMB(*this, ARecord, AEnr, AErreur);
  AEnr.LibelleAppreciation = ARecord.LibelleAppreciation;
  AEnr.OptionsAffichageServiceEtMoyenne = ARecord.OptionsAffichageServiceEtMoyenne;
  AEnr.LibelleCorrection = ARecord.LibelleCorrection;
  AEnr.LibelleMoyenneCorrigee = ARecord.LibelleMoyenneCorrigee;
  AEnr.OptionsAffichageAppreciation = ARecord.OptionsAffichageAppreciation;
}

void TNetMaquetteBulletinAvant12_0_0::ConvertirLecture(const TypeNetMaquetteBulletinAvant12_0_0& AEnr,
                                                       TypeMaquetteBulletin& ARecord, Ptr<IResultat>& AErreur) {
  LireBulletinAncienNTMB(*this, AEnr, &AEnr.LibelleAppreciation, ARecord, AErreur);
}

void TNetMaquetteBulletinAvant11_0_2::ConvertirLecture(const TypeNetMaquetteBulletinAvant11_0_2& AEnr,
                                                       TypeMaquetteBulletin& ARecord, Ptr<IResultat>& AErreur) {
  LireBulletinAncienNTMB(*this, AEnr, nullptr, ARecord, AErreur);
}

// --- transcript templates ----------------------------------------------------------------

bool TNetMaquetteReleve::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_MAQUETTERELEVE"));
  TStructureChamp* libelle = nullptr;
  DeclarerDebutNTMB(AStructure, "PK_KAL_MAQUETTERELEVE", libelle);
  ColonneSQLStockee<TStructureChampCardinal>(AStructure, "OptionsAffichageDevoirs", false);
  DeclarerFinNTMB(AStructure, false);
  IndexUniqueSQL(AStructure, "IX_KAL_MAQUETTERELEVE", {libelle});
  return true;
}

void TNetMaquetteReleve::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_MRELEVEENTETE", "IDENTENTETE", "TXiEntete");
  CleEtrangereSQL(AStructure, AStructures, "FK_MRELEVESIGNATURE", "IDENTSIGNATURE", "TXiSignature");
}

void TNetMaquetteReleve::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetMaquetteReleve*>(AEnregistrement);
  RemplirDebutNTMB(AChamps, e);
  AChamps.GetItem(QStringLiteral("OptionsAffichageDevoirs"))
      ->SetValeur(TMethodesEnsembleDevoirsPourReleve::EnsembleVersCardinal(e.OptionsAffichageDevoirs));
  RemplirFinNTMB(AChamps, e);
}

void TNetMaquetteReleve::ConvertirLecture(const TypeNetMaquetteReleve& AEnr, TypeMaquetteReleve& ARecord,
                                          Ptr<IResultat>& AErreur) {
  LireCommunNTMB(*this, AEnr, ARecord, AErreur);
  ARecord.OptionsAffichageDevoirs = AEnr.OptionsAffichageDevoirs;
}

void TNetMaquetteReleve::ConvertirEcriture(const TypeMaquetteReleve& ARecord, uint32_t, bool,
                                           TypeNetMaquetteReleve& AEnr, Ptr<IResultat>& AErreur) {
  EcrireCommunNTMB(*this, ARecord, AEnr, AErreur);
  AEnr.OptionsAffichageDevoirs = ARecord.OptionsAffichageDevoirs;
}

// --- default templates -------------------------------------------------------------------

void TGestionnaireArticlesInitiauxMaquetteBulletin::CreerArticlesInitiaux(bool) {
  TBaseXiKS* base = BaseXiKS();
  if (!base || !base->XiMaquetteBulletin()) return;
  CreerMaquetteParDefautNTMB<IServiceMaquetteBulletin>(base, base->XiMaquetteBulletin()->NumeroMaquetteParDefaut());
}

void TGestionnaireArticlesInitiauxMaquetteReleve::CreerArticlesInitiaux(bool) {
  TBaseXiKS* base = BaseXiKS();
  if (!base || !base->XiMaquetteReleve()) return;
  CreerMaquetteParDefautNTMB<IServiceMaquetteReleve>(base, base->XiMaquetteReleve()->NumeroMaquetteParDefaut());
}

// --- instanciators -----------------------------------------------------------------------

TNetXi* TInstanciateursMaquetteBulletin::MaquetteBulletin(TNetBase* ANetBase) {
  TNetXi* descripteur = InstancierTableKS(
      ANetBase, LigneTableKS(67),
      {&FabriqueNetXiKS<TNetMaquetteBulletinAvant11_0_2>, &FabriqueNetXiKS<TNetMaquetteBulletinAvant12_0_0>},
      &FabriqueNetXiKS<TNetMaquetteBulletin>, &TXiMaquetteBulletin::Class());
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiMaquetteBulletin::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxMaquetteBulletin>(base).get());
  return descripteur;
}

TNetXi* TInstanciateursMaquetteBulletin::MaquetteReleve(TNetBase* ANetBase) {
  TNetXi* descripteur = InstancierTableKS(ANetBase, LigneTableKS(68), {}, &FabriqueNetXiKS<TNetMaquetteReleve>,
                                          &TXiMaquetteReleve::Class());
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiMaquetteReleve::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxMaquetteReleve>(base).get());
  return descripteur;
}

}  // namespace ks
