#include "model/stockage/NetTableKS_StatutProfesseur.h"

#include "core/objects/ChainesRessources.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Calendrier.h"
#include "model/interfaces/ServiceKS_StatutProfesseur.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

KS_CHAINE_RESSOURCE(NetTableKS_StatutProfesseur, Profil1, "Profil 1")

namespace net_table_statut {

constexpr TypeRegleReference cOptionnelleNTS = TypeRegleReference::RR_Optionnelle;
constexpr TypeRegleReference cObligatoireNTS = TypeRegleReference::RR_Obligatoire;

TXiClientServeur_* RessourcesNTS(const TNetXiKS& ADescripteur) {
  return ADescripteur.BaseXiKS() ? ADescripteur.BaseXiKS()->XiRessource() : nullptr;
}

void ChainerErreurNTS(const QString& AMessage, Ptr<IResultat>& AErreur) {
  const Ptr<IResultat> erreur = Nouveau<TErreur>(AMessage);
  if (!AErreur) AErreur = erreur;
  else AErreur->AjouterResultat(erreur.get());
}

// The built-in statuses: name, yearly service, T1, T3 (minutes).
struct TStatutIntegreNTS {
  const char* Nom;
  int32_t Quotite, T1, T3;
};
constexpr TStatutIntegreNTS cStatutsIntegresNTS[] = {
    {"PEG", 86100, 50400, 11070},           {"PETT", 86100, 50400, 11070},
    {"PEPTP électricité", 86100, 52920, 11070}, {"PEPTP autre", 86100, 55440, 11070},
    {"Formateur EPS", 86100, 55440, 11070}, {"Educateur sportif", 86100, 55440, 11070}};

}  // namespace net_table_statut

using namespace net_table_statut;

TypeDomaine DomaineApplicationParDefautStocke() {
  // Bits 1 to 41: the stored bytes FE FF FF FF FF 03 00 00.
  return TypeDomaine::DepuisValeur(0x000003FFFFFFFFFEull);
}

// --- statuses --------------------------------------------------------------------------------

bool TNetStatutProfesseur::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_STATUTPROFESSEUR"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* nom = AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("NOM"), 30));
  nom->SetNullInterdit(true);
  for (const char* colonne : {"QUOTITE", "T1", "T2FORFAIT", "T3"})
    AStructure.AjouterChamp(std::make_unique<TStructureChampInteger>(QString::fromLatin1(colonne)));
  AStructure.AjouterChamp(std::make_unique<TStructureChampBoolean>(QStringLiteral("DEFAUT")));
  for (const char* colonne : {"QUOTITEHEBDOMADAIRE", "MAXT1PARSEMAINE", "MAXT1PARCYCLE"})
    AStructure.AjouterChamp(std::make_unique<TStructureChampInteger>(QString::fromLatin1(colonne)));
  AStructure.AjouterChamp(std::make_unique<TStructureChampDomaine>(QStringLiteral("DOMAINEAPPLICATION")));
  ClePrimaireSQL(AStructure, "PK_KAL_STATUTPROFESSEUR", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_STATUTPROFESSEUR", {nom});
  return true;
}

void TNetStatutProfesseur::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetStatutProfesseur*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("NOM"))->SetValeur(e.Nom);
  AChamps.GetItem(QStringLiteral("QUOTITE"))->SetValeur(e.Quotite);
  AChamps.GetItem(QStringLiteral("T1"))->SetValeur(e.T1);
  AChamps.GetItem(QStringLiteral("T2FORFAIT"))->SetValeur(e.T2Forfait);
  AChamps.GetItem(QStringLiteral("T3"))->SetValeur(e.T3);
  AChamps.GetItem(QStringLiteral("DEFAUT"))->SetValeur(bool(e.Defaut));
  AChamps.GetItem(QStringLiteral("QUOTITEHEBDOMADAIRE"))->SetValeur(e.QuotiteHebdomadaire);
  AChamps.GetItem(QStringLiteral("MAXT1PARSEMAINE"))->SetValeur(e.MaxT1ParSemaine);
  AChamps.GetItem(QStringLiteral("MAXT1PARCYCLE"))->SetValeur(e.MaxT1ParCycle);
  AChamps.GetItem(QStringLiteral("DOMAINEAPPLICATION"))->SetValeur(e.DomaineApplication);
}

void TNetStatutProfesseur::ConvertirLecture(const TypeNetStatutProfesseur& AEnr, TypeStatutProfesseur& ARecord,
                                            Ptr<IResultat>&) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Nom = AEnr.Nom;
  ARecord.Quotite = AEnr.Quotite;
  ARecord.T1 = AEnr.T1;
  ARecord.T2Forfait = AEnr.T2Forfait;
  ARecord.T3 = AEnr.T3;
  ARecord.Defaut = AEnr.Defaut;
  ARecord.QuotiteHebdomadaire = AEnr.QuotiteHebdomadaire;
  ARecord.MaxT1ParSemaine = AEnr.MaxT1ParSemaine;
  ARecord.MaxT1ParCycle = AEnr.MaxT1ParCycle;
  ARecord.DomaineApplication =
      AEnr.DomaineApplication.Valeur() == 0 ? DomaineApplicationParDefautStocke() : AEnr.DomaineApplication;
}

void TNetStatutProfesseur::ConvertirEcriture(const TypeStatutProfesseur& ARecord, uint32_t, bool,
                                             TypeNetStatutProfesseur& AEnr, Ptr<IResultat>&) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Nom = ARecord.Nom;
  AEnr.Quotite = ARecord.Quotite;
  AEnr.T1 = ARecord.T1;
  AEnr.T2Forfait = ARecord.T2Forfait;
  AEnr.T3 = ARecord.T3;
  AEnr.Defaut = ARecord.Defaut;
  AEnr.QuotiteHebdomadaire = ARecord.QuotiteHebdomadaire;
  AEnr.MaxT1ParSemaine = ARecord.MaxT1ParSemaine;
  AEnr.MaxT1ParCycle = ARecord.MaxT1ParCycle;
  AEnr.DomaineApplication = ARecord.DomaineApplication;
}

void TNetStatutProfesseurAvant11_0_0::ConvertirLecture(const TypeNetStatutProfesseurAvant11_0_0& AEnr,
                                                       TypeStatutProfesseur& ARecord, Ptr<IResultat>& AErreur) {
  const auto minutes = &TCustomTime::CentihourToMinute;
  ARecord.Ident = AEnr.Ident;
  ARecord.Quotite = minutes(AEnr.Quotite);
  ARecord.T1 = minutes(AEnr.T1);
  ARecord.T2Forfait = minutes(AEnr.T2Forfait);
  ARecord.T3 = minutes(AEnr.T3);
  ARecord.Defaut = AEnr.Defaut;
  ARecord.QuotiteHebdomadaire = minutes(AEnr.QuotiteHebdomadaire);
  ARecord.MaxT1ParSemaine = minutes(AEnr.MaxT1ParSemaine);
  ARecord.MaxT1ParCycle = minutes(AEnr.MaxT1ParCycle);
  ARecord.DomaineApplication =
      AEnr.DomaineApplication.Valeur() == 0 ? DomaineApplicationParDefautStocke() : AEnr.DomaineApplication;
  try {
    ARecord.Nom = ChaineCourteEnChaine(AEnr.Nom);
  } catch (const Exception& e) {
    // The row's conversion stops here; the row is still kept.
    ChainerErreurNTS(e.Message(), AErreur);
  }
}

void TGestionnaireArticlesInitiauxStatutProfesseur::CreerArticlesInitiaux(bool AFlag) {
  TBaseXiKS* base = BaseXiKS();
  TXiStatutProfesseur* table = base ? base->XiStatutProfesseur() : nullptr;
  if (!table) return;
  const Ptr<IServiceStatutProfesseur> service = GetService<IServiceStatutProfesseur>(base->ListeProxies());
  uint32_t peg = 0;
  for (const TStatutIntegreNTS& statut : cStatutsIntegresNTS) {
    const QString nom = QString::fromUtf8(statut.Nom);
    uint32_t numero = table->NumeroParNom(nom);
    if (numero == 0 && !AFlag && service) {
      try {
        service->Creer(nom, statut.Quotite, statut.T1, statut.T3, numero);
      } catch (const Exception&) {
        // The next status is still created.
        numero = 0;
      }
    }
    if (numero != 0) table->AjouterStatutSysteme(numero);
    if (&statut == &cStatutsIntegresNTS[0]) peg = numero;
  }
  // Whatever the flag: a base without a default status gets "PEG" as one.
  if (table->NumeroStatutParDefaut() != 0 || !service) return;
  try {
    service->ModifierDefaut(peg, true);
  } catch (const Exception&) {
    // No "PEG" to mark: the base stays without a default status.
  }
}

// --- quotas ------------------------------------------------------------------------------------

bool TNetQuotitesProfesseur::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_QUOTITESPROFESSEUR"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* professeur = ColonneReferenceSQL(AStructure, "IDENTPROFESSEUR", true);
  for (int32_t semaine = 1; semaine <= 52; ++semaine)
    AStructure.AjouterChamp(std::make_unique<TStructureChampInteger>(QStringLiteral("QUOTITES%1").arg(semaine)));
  ClePrimaireSQL(AStructure, "PK_KAL_QUOTITESPROFESSEUR", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_QUOTITESPROFESSEUR", {professeur});
  return true;
}

void TNetQuotitesProfesseur::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                    const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_QUOTITESPROFESSEURRESS", "IDENTPROFESSEUR", "TXiRessource");
}

void TNetQuotitesProfesseur::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetQuotitesProfesseur*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTPROFESSEUR"))->SetValeur(e.IdentProfesseur);
  for (int32_t semaine = 1; semaine <= 52; ++semaine)
    AChamps.GetItem(QStringLiteral("QUOTITES%1").arg(semaine))->SetValeur(e.Quotites[semaine - 1]);
}

void TNetQuotitesProfesseur::ConvertirLecture(const TypeNetQuotitesProfesseur& AEnr, TypeQuotitesProfesseur& ARecord,
                                              Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroProfesseur =
      IdentEnNumero(RessourcesNTS(*this), AEnr.IdentProfesseur, cObligatoireNTS, AErreur, TableConvertie());
  for (int32_t semaine = 1; semaine <= 52; ++semaine) ARecord.Quotites.SetValeur(semaine, AEnr.Quotites[semaine - 1]);
}

void TNetQuotitesProfesseur::ConvertirEcriture(const TypeQuotitesProfesseur& ARecord, uint32_t, bool,
                                               TypeNetQuotitesProfesseur& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentProfesseur =
      NumeroEnIdent(RessourcesNTS(*this), ARecord.NumeroProfesseur, cObligatoireNTS, AErreur, TableConvertie());
  for (int32_t semaine = 1; semaine <= 52; ++semaine) AEnr.Quotites[semaine - 1] = ARecord.Quotites.GetValeur(semaine);
}

void TNetQuotitesProfesseurAvant11_0_0::ConvertirLecture(const TypeNetQuotitesProfesseur& AEnr,
                                                         TypeQuotitesProfesseur& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroProfesseur =
      IdentEnNumero(RessourcesNTS(*this), AEnr.IdentProfesseur, cObligatoireNTS, AErreur, TableConvertie());
  for (int32_t semaine = 1; semaine <= 52; ++semaine)
    ARecord.Quotites.SetValeur(semaine, TCustomTime::CentihourToMinute(AEnr.Quotites[semaine - 1]));
}

// --- authorisation profiles ----------------------------------------------------------------------

bool TNetAutorisationProfesseur::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_AUTORISATIONPROFESSEUR"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("ORIGINECREATION"), 255));
  AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("LIBELLE"), 50))->SetNullInterdit(true);
  AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("AUTORISATIONS"), 255));
  ClePrimaireSQL(AStructure, "PK_KAL_AUTORISATIONPROFESSEUR", ident);
  return true;
}

void TNetAutorisationProfesseur::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetAutorisationProfesseur*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("ORIGINECREATION"))->SetValeur(OrigineCreationAutorisationProfesseurEnChaine(e.OrigineCreation));
  AChamps.GetItem(QStringLiteral("LIBELLE"))->SetValeur(e.Libelle);
  // The rights are not exported.
  AChamps.GetItem(QStringLiteral("AUTORISATIONS"))->SetValeur(QString());
}

void TNetAutorisationProfesseur::ConvertirLecture(const TypeNetAutorisationProfesseur& AEnr,
                                                  TypeAutorisationProfesseur& ARecord, Ptr<IResultat>&) {
  ARecord.Ident = AEnr.Ident;
  ARecord.OrigineCreation = AEnr.OrigineCreation;
  ARecord.Libelle = AEnr.Libelle;
  ARecord.Autorisations = AEnr.Autorisations;
}

void TNetAutorisationProfesseur::ConvertirEcriture(const TypeAutorisationProfesseur& ARecord, uint32_t, bool,
                                                   TypeNetAutorisationProfesseur& AEnr, Ptr<IResultat>&) {
  AEnr.Ident = ARecord.Ident;
  AEnr.OrigineCreation = ARecord.OrigineCreation;
  AEnr.Libelle = ARecord.Libelle;
  AEnr.Autorisations = ARecord.Autorisations;
}

void TNetAutorisationProfesseurAvant12_0_1::ConvertirLecture(const TypeNetAutorisationProfesseurAvant12_0_1& AEnr,
                                                             TypeAutorisationProfesseur& ARecord, Ptr<IResultat>&) {
  ARecord.Ident = AEnr.Ident;
  ARecord.OrigineCreation = AEnr.OrigineCreation;
  ARecord.Libelle = AEnr.Libelle;
  ARecord.Autorisations = ConvertirAutorisationsAvant12_0_1(AEnr.Autorisations);
}

void TGestionnaireArticlesInitiauxAutorisationProfesseur::CreerArticlesInitiaux(bool AFlag) {
  TBaseXiKS* base = BaseXiKS();
  TXiAutorisationProfesseur* table = base ? base->XiAutorisationProfesseur() : nullptr;
  if (!table || table->NumeroProfilPredefini() != 0 || AFlag) return;
  const Ptr<IServiceAutorisationProfesseur> service = GetService<IServiceAutorisationProfesseur>(base->ListeProxies());
  if (!service) return;
  const QString libelle = NetTableKS_StatutProfesseur_RS_Profil1();
  try {
    for (uint32_t numero : table->Numeros()) {
      TypeAutorisationProfesseur profil = table->Lire(numero);
      if (profil.Libelle != libelle) continue;
      // A user's profile of that name becomes the predefined one.
      profil.OrigineCreation = TypeOrigineCreationAutorisationProfesseur::OCAPr_Pre_Profil1;
      service->ModifierSurModele(numero, profil);
      return;
    }
    TypeAutorisationProfesseur modele;
    table->InitialiserNouvelArticle(modele);
    modele.OrigineCreation = TypeOrigineCreationAutorisationProfesseur::OCAPr_Pre_Profil1;
    modele.Libelle = libelle;
    uint32_t numero = 0;
    service->CreerSurModele(modele, numero);
  } catch (const Exception&) {
    // The base stays without a predefined profile; the next reading tries again.
  }
}

// --- hourly costs ----------------------------------------------------------------------------------

bool TNetCoutHoraire::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_CoutHoraire"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* valeur = AStructure.AjouterChamp(std::make_unique<TStructureChampDouble>(QStringLiteral("VALEUR")));
  ClePrimaireSQL(AStructure, "PK_KAL_COUTHORAIRE", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_COUTHORAIRE", {valeur});
  return true;
}

void TNetCoutHoraire::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetCoutHoraire*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("VALEUR"))->SetValeur(e.Valeur);
}

void TNetCoutHoraire::ConvertirLecture(const TypeNetCoutHoraire& AEnr, TypeCoutHoraire& ARecord, Ptr<IResultat>&) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Valeur = AEnr.Valeur;
}

void TNetCoutHoraire::ConvertirEcriture(const TypeCoutHoraire& ARecord, uint32_t, bool, TypeNetCoutHoraire& AEnr,
                                        Ptr<IResultat>&) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Valeur = ARecord.Valeur;
}

// --- cost of a teacher for a promotion ----------------------------------------------------------------

bool TNetRelationCoutProfesseur::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_Rel_CoutProfesseur"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneReferenceSQL(AStructure, "IDENTPROFESSEUR", true);
  ColonneReferenceSQL(AStructure, "IDENTPROMOTION", false);
  ColonneReferenceSQL(AStructure, "IDENTCOUT", true);
  ClePrimaireSQL(AStructure, "PK_KAL_REL_COUTPROFESSEUR", ident);
  return true;
}

void TNetRelationCoutProfesseur::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                        const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_CoutProfProfesseur", "IDENTPROFESSEUR", "TXiRessource");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_COUTProfPromotion", "IDENTPROMOTION", "TXiRessource");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_COUTProfCOUTHORAIRE", "IDENTCOUT", "TXiCoutHoraire");
}

void TNetRelationCoutProfesseur::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationCoutProfesseur*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTPROFESSEUR"))->SetValeur(e.IdentProfesseur);
  AChamps.GetItem(QStringLiteral("IDENTPROMOTION"))->SetValeur(e.IdentPromotion);
  AChamps.GetItem(QStringLiteral("IDENTCOUT"))->SetValeur(e.IdentCout);
}

void TNetRelationCoutProfesseur::ConvertirLecture(const TypeNetRelationCoutProfesseur& AEnr,
                                                  TypeRelationCoutProfesseur& ARecord, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroProfesseur =
      IdentEnNumero(RessourcesNTS(*this), AEnr.IdentProfesseur, cOptionnelleNTS, AErreur, TableConvertie());
  ARecord.NumeroPromotion =
      IdentEnNumero(RessourcesNTS(*this), AEnr.IdentPromotion, cOptionnelleNTS, AErreur, TableConvertie());
  ARecord.NumeroCout =
      IdentEnNumero(base ? base->XiCoutHoraire() : nullptr, AEnr.IdentCout, cOptionnelleNTS, AErreur, TableConvertie());
}

void TNetRelationCoutProfesseur::ConvertirEcriture(const TypeRelationCoutProfesseur& ARecord, uint32_t, bool,
                                                   TypeNetRelationCoutProfesseur& AEnr, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentProfesseur =
      NumeroEnIdent(RessourcesNTS(*this), ARecord.NumeroProfesseur, cOptionnelleNTS, AErreur, TableConvertie());
  AEnr.IdentPromotion =
      NumeroEnIdent(RessourcesNTS(*this), ARecord.NumeroPromotion, cOptionnelleNTS, AErreur, TableConvertie());
  AEnr.IdentCout = NumeroEnIdent(base ? base->XiCoutHoraire() : nullptr, ARecord.NumeroCout, cOptionnelleNTS, AErreur,
                                 TableConvertie());
}

// --- diplomas of a teacher -------------------------------------------------------------------------------

bool TNetRelationProfesseurDiplome::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_PROFESSEURDIPLOME"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* professeur = ColonneReferenceSQL(AStructure, "IDENTNUMEROPROFESSEUR", true);
  TStructureChamp* diplome = ColonneReferenceSQL(AStructure, "IDENTNUMERODIPLOME", true);
  ClePrimaireSQL(AStructure, "PK_KAL_REL_PROFESSEURDIPL", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_REL_PROFESSEURDIPL", {professeur, diplome});
  return true;
}

void TNetRelationProfesseurDiplome::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                           const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_PROFESSEURDIPLPROF", "IDENTNUMEROPROFESSEUR", "TXiRessource");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_PROFESSEURDIPLEDIPL", "IDENTNUMERODIPLOME", "TXiRessource");
}

void TNetRelationProfesseurDiplome::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                      const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationProfesseurDiplome*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTNUMEROPROFESSEUR"))->SetValeur(e.IdentNumeroProfesseur);
  AChamps.GetItem(QStringLiteral("IDENTNUMERODIPLOME"))->SetValeur(e.IdentNumeroDiplome);
}

void TNetRelationProfesseurDiplome::ConvertirLecture(const TypeNetRelationProfesseurDiplome& AEnr,
                                                     TypeRelationProfesseurDiplome& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroProfesseur =
      IdentEnNumero(RessourcesNTS(*this), AEnr.IdentNumeroProfesseur, cObligatoireNTS, AErreur, TableConvertie());
  ARecord.NumeroDiplome =
      IdentEnNumero(RessourcesNTS(*this), AEnr.IdentNumeroDiplome, cObligatoireNTS, AErreur, TableConvertie());
}

void TNetRelationProfesseurDiplome::ConvertirEcriture(const TypeRelationProfesseurDiplome& ARecord, uint32_t, bool,
                                                      TypeNetRelationProfesseurDiplome& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentNumeroProfesseur =
      NumeroEnIdent(RessourcesNTS(*this), ARecord.NumeroProfesseur, cObligatoireNTS, AErreur, TableConvertie());
  AEnr.IdentNumeroDiplome =
      NumeroEnIdent(RessourcesNTS(*this), ARecord.NumeroDiplome, cObligatoireNTS, AErreur, TableConvertie());
}

// --- room managers ---------------------------------------------------------------------------------------

bool TNetRelationLogisticienSalle::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_APPARITEURSALLE"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneReferenceSQL(AStructure, "IDENTAPPARITEUR", false);
  ColonneReferenceSQL(AStructure, "IDENTSALLE", false);
  ClePrimaireSQL(AStructure, "PK_KAL_APPARITEURSALLE", ident);
  return true;
}

void TNetRelationLogisticienSalle::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                          const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_APPARITEURSALLEAPP", "IDENTAPPARITEUR", "TXiPersonnel");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_APPARITEURSALLESALLE", "IDENTSALLE", "TXiRessource");
}

void TNetRelationLogisticienSalle::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                     const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationLogisticienSalle*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTAPPARITEUR"))->SetValeur(e.IdentLogisticien);
  AChamps.GetItem(QStringLiteral("IDENTSALLE"))->SetValeur(e.IdentSalle);
}

void TNetRelationLogisticienSalle::ConvertirLecture(const TypeNetRelationLogisticienSalle& AEnr,
                                                    TypeRelationLogisticienSalle& ARecord, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroLogisticien = IdentEnNumero(base ? base->XiPersonnel() : nullptr, AEnr.IdentLogisticien,
                                            cObligatoireNTS, AErreur, TableConvertie());
  ARecord.NumeroSalle = IdentEnNumero(RessourcesNTS(*this), AEnr.IdentSalle, cObligatoireNTS, AErreur, TableConvertie());
}

void TNetRelationLogisticienSalle::ConvertirEcriture(const TypeRelationLogisticienSalle& ARecord, uint32_t, bool,
                                                     TypeNetRelationLogisticienSalle& AEnr, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentLogisticien = NumeroEnIdent(base ? base->XiPersonnel() : nullptr, ARecord.NumeroLogisticien,
                                        cObligatoireNTS, AErreur, TableConvertie());
  AEnr.IdentSalle = NumeroEnIdent(RessourcesNTS(*this), ARecord.NumeroSalle, cObligatoireNTS, AErreur, TableConvertie());
}

// --- instanciators -----------------------------------------------------------------------------------------

TNetXi* TInstanciateursStatutProfesseur::StatutProfesseur(TNetBase* ANetBase) {
  TNetXi* descripteur = InstancierTableKS(ANetBase, LigneTableKS(75), {&FabriqueNetXiKS<TNetStatutProfesseurAvant11_0_0>},
                                          &FabriqueNetXiKS<TNetStatutProfesseur>, &TXiStatutProfesseur::Class());
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiStatutProfesseur::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxStatutProfesseur>(base).get());
  return descripteur;
}

TNetXi* TInstanciateursStatutProfesseur::QuotitesProfesseur(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(89), {&FabriqueNetXiKS<TNetQuotitesProfesseurAvant11_0_0>},
                           &FabriqueNetXiKS<TNetQuotitesProfesseur>, &TXiQuotitesProfesseur::Class());
}

TNetXi* TInstanciateursStatutProfesseur::AutorisationProfesseur(TNetBase* ANetBase) {
  TNetXi* descripteur =
      InstancierTableKS(ANetBase, LigneTableKS(3), {&FabriqueNetXiKS<TNetAutorisationProfesseurAvant12_0_1>},
                        &FabriqueNetXiKS<TNetAutorisationProfesseur>, &TXiAutorisationProfesseur::Class());
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiAutorisationProfesseur::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxAutorisationProfesseur>(base).get());
  return descripteur;
}

TNetXi* TInstanciateursStatutProfesseur::CoutHoraire(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(11), {}, &FabriqueNetXiKS<TNetCoutHoraire>, &TXiCoutHoraire::Class());
}

TNetXi* TInstanciateursStatutProfesseur::RelationCoutProfesseur(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(91), {}, &FabriqueNetXiKS<TNetRelationCoutProfesseur>,
                           &TXiRelationCoutProfesseur::Class());
}

TNetXi* TInstanciateursStatutProfesseur::RelationProfesseurDiplome(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(103), {}, &FabriqueNetXiKS<TNetRelationProfesseurDiplome>,
                           &TXiRelationProfesseurDiplome::Class());
}

TNetXi* TInstanciateursStatutProfesseur::RelationLogisticienSalle(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(100), {}, &FabriqueNetXiKS<TNetRelationLogisticienSalle>,
                           &TXiRelationLogisticienSalle::Class());
}

}  // namespace ks
