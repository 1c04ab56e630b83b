#include "model/stockage/NetTableKS_ServiceNotation.h"

#include "model/base/BaseXiKS.h"
#include "model/parametres/NotationModele.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/valeurs/ValeursNote.h"

namespace ks {

namespace net_table_service_notation {

constexpr auto cObligatoireNTSN = TypeRegleReference::RR_Obligatoire;

TXiClientServeur_* ServicesNTSN(const TNetXiKS& AD) {
  return AD.BaseXiKS() ? AD.BaseXiKS()->XiServiceNotation() : nullptr;
}
TXiClientServeur_* GenresNTSN(const TNetXiKS& AD) { return AD.BaseXiKS() ? AD.BaseXiKS()->XiGenreNotation() : nullptr; }
TXiClientServeur_* MatieresNTSN(const TNetXiKS& AD) { return AD.BaseXiKS() ? AD.BaseXiKS()->XiMatiere() : nullptr; }
TXiClientServeur_* RessourcesNTSN(const TNetXiKS& AD) {
  return AD.BaseXiKS() ? AD.BaseXiKS()->XiRessource() : nullptr;
}
TXiClientServeur_* ModulesNTSN(const TNetXiKS& AD) { return AD.BaseXiKS() ? AD.BaseXiKS()->XiModuleNotation() : nullptr; }

// A grading service read from either layout: what both hold.
void LireServiceNTSN(const TNetXiKS& AD, uint32_t AIdent, uint32_t AIdentMatiere, Boolean AFacultatif,
                     const TypeOptionsAffichageServicesPourBulletin& AOptions, uint16_t AMoyenneEliminatoire,
                     TypeServiceNotation& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AIdent;
  ARecord.NumeroMatiere = IdentEnNumero(MatieresNTSN(AD), AIdentMatiere, cObligatoireNTSN, AErreur, AD.TableConvertie());
  ARecord.Facultatif = AFacultatif;
  ARecord.OptionsBulletin = AOptions;
  ARecord.MoyenneEliminatoireECTS = AMoyenneEliminatoire;
}

void LireRessourceServiceNTSN(const TNetXiKS& AD, uint32_t AIdent, uint32_t AIdentService, uint32_t AIdentRessource,
                              TypeRelationRessourceServiceNotation& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AIdent;
  ARecord.NumeroServiceNotation =
      IdentEnNumero(ServicesNTSN(AD), AIdentService, cObligatoireNTSN, AErreur, AD.TableConvertie());
  ARecord.NumeroRessource =
      IdentEnNumero(RessourcesNTSN(AD), AIdentRessource, cObligatoireNTSN, AErreur, AD.TableConvertie());
}

}  // namespace net_table_service_notation

using namespace net_table_service_notation;

// --- kinds of assessment -----------------------------------------------------------------

bool TNetGenreNotation::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_GENRENOTATION"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_GENRENOTATION");
  TStructureChamp* libelle = ColonneTexteSQL(AStructure, "LIBELLE", 80, true);
  ColonneTexteSQL(AStructure, "ABREVIATION", 30);
  ColonneSQLStockee<TStructureChampCouleur>(AStructure, "COULEUR", false);
  IndexUniqueSQL(AStructure, "IX_KAL_GENRENOTATIONLIB", {libelle});
  return true;
}

void TNetGenreNotation::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetGenreNotation*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("LIBELLE"))->SetValeur(e.Libelle);
  AChamps.GetItem(QStringLiteral("ABREVIATION"))->SetValeur(e.Abreviation);
  AChamps.GetItem(QStringLiteral("COULEUR"))->SetValeur(int32_t(e.Couleur));
}

void TNetGenreNotation::ConvertirLecture(const TypeNetGenreNotation& AEnr, TypeGenreNotation& ARecord,
                                         Ptr<IResultat>&) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Libelle = AEnr.Libelle;
  ARecord.Abreviation = AEnr.Abreviation;
  ARecord.Couleur = AEnr.Couleur;
}

void TNetGenreNotation::ConvertirEcriture(const TypeGenreNotation& ARecord, uint32_t, bool, TypeNetGenreNotation& AEnr,
                                          Ptr<IResultat>&) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Libelle = ARecord.Libelle;
  AEnr.Abreviation = ARecord.Abreviation;
  AEnr.Couleur = ARecord.Couleur;
}

void TGestionnaireArticlesInitiauxGenreNotation::CreerArticlesInitiaux(bool AFlag) {
  // A stream received from a peer (the flag) is taken as it is: kinds made
  // here would exist on this side only, under Idents the peer never gave.
  TXiGenreNotation* table = BaseXiKS() ? BaseXiKS()->XiGenreNotation() : nullptr;
  if (AFlag || !table || table->NombreArticles() != 0) return;
  struct Genre {
    const char* Libelle;
    const char* Abreviation;
    TColor Couleur;  // 0x00BBGGRR
  };
  static const Genre cGenres[] = {{"Contrôle continu", "CC", 0xFF8000},
                                  {"Partiel", "PT", 0x80FF00},
                                  {"Projet", "PJ", 0xFF0080},
                                  {"Stage", "ST", 0x0000FF}};
  for (const Genre& g : cGenres) {
    TypeGenreNotation r;
    table->InitialiserNouvelArticle(r);
    r.Libelle = QString::fromUtf8(g.Libelle);
    r.Abreviation = QString::fromUtf8(g.Abreviation);
    r.Couleur = g.Couleur;
    table->CreerArticle(r);
  }
}

// --- grading services --------------------------------------------------------------------

bool TNetServiceNotation::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_SERVICENOTATION"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_SERVICENOTATION");
  ColonneReferenceSQL(AStructure, "IDENTMATIERE", true);
  ColonneTexteSQL(AStructure, "GENRESERVICE", 15);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "FACULTATIF", false);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "AVECPARAMPARDEFAUT", false);
  ColonneReferenceSQL(AStructure, "IDENTPERE", false);
  for (const char* option : {"OPT_SOUSSERVICE", "OPT_MOYENNESSOUSSERV", "OPT_MOYENNEMATIERE", "OPT_APPRECIATIONSOUSSERV",
                             "OPT_PROFSERV", "OPT_PROFSOUSSERV", "OPT_MATIERESOUSSERV"})
    ColonneSQLStockee<TStructureChampBoolean>(AStructure, option, false);
  return true;
}

void TNetServiceNotation::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                 const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_SERVICENOTATIONMATIERE", "IDENTMATIERE", "TXiMatiere");
}

void TNetServiceNotation::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetServiceNotation*>(AEnregistrement);
  const auto champ = [&AChamps](const char* ANom) { return AChamps.GetItem(QString::fromLatin1(ANom)); };
  champ("IDENT")->SetValeur(e.Ident);
  champ("IDENTMATIERE")->SetValeur(e.IdentMatiere);
  // GENRESERVICE and IDENTPERE stay empty: the parent lives in the sub-services' table.
  champ("FACULTATIF")->SetValeur(bool(e.Facultatif));
  champ("AVECPARAMPARDEFAUT")->SetValeur(bool(e.AvecParamParDefaut));
  const TypeOptionsAffichageServicesPourBulletin& o = e.OptionsBulletin;
  champ("OPT_SOUSSERVICE")->SetValeur(bool(o.AfficherSousServices));
  champ("OPT_MOYENNESSOUSSERV")->SetValeur(bool(o.AfficherMoyennesSousServices));
  champ("OPT_MOYENNEMATIERE")->SetValeur(bool(o.AfficherMoyenneMatiere));
  champ("OPT_APPRECIATIONSOUSSERV")->SetValeur(bool(o.AppreciationParSousService));
  champ("OPT_PROFSERV")->SetValeur(bool(o.AfficherProfService));
  champ("OPT_PROFSOUSSERV")->SetValeur(bool(o.AfficherProfsSousServices));
  champ("OPT_MATIERESOUSSERV")->SetValeur(bool(o.AfficherMatieresSousServices));
}

void TNetServiceNotation::ConvertirLecture(const TypeNetServiceNotation& AEnr, TypeServiceNotation& ARecord,
                                           Ptr<IResultat>& AErreur) {
  LireServiceNTSN(*this, AEnr.Ident, AEnr.IdentMatiere, AEnr.Facultatif, AEnr.OptionsBulletin,
                  AEnr.MoyenneEliminatoireECTS, ARecord, AErreur);
  ARecord.AvecParamParDefaut = AEnr.AvecParamParDefaut;
  ARecord.NombrePointsECTS = AEnr.NombrePointsECTS;
  ARecord.MoyenneSeuilECTS = AEnr.MoyenneSeuilECTS;
}

void TNetServiceNotation::ConvertirEcriture(const TypeServiceNotation& ARecord, uint32_t, bool,
                                            TypeNetServiceNotation& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentMatiere =
      NumeroEnIdent(MatieresNTSN(*this), ARecord.NumeroMatiere, cObligatoireNTSN, AErreur, TableConvertie());
  AEnr.Facultatif = ARecord.Facultatif;
  AEnr.AvecParamParDefaut = ARecord.AvecParamParDefaut;
  AEnr.OptionsBulletin = ARecord.OptionsBulletin;
  AEnr.MoyenneEliminatoireECTS = ARecord.MoyenneEliminatoireECTS;
  AEnr.NombrePointsECTS = ARecord.NombrePointsECTS;
  AEnr.MoyenneSeuilECTS = ARecord.MoyenneSeuilECTS;
}

void TNetServiceNotationAvant12_0_0::ConvertirLecture(const TypeNetServiceNotationAvant12_0_0& AEnr,
                                                      TypeServiceNotation& ARecord, Ptr<IResultat>& AErreur) {
  LireServiceNTSN(*this, AEnr.Ident, AEnr.IdentMatiere, AEnr.Facultatif, AEnr.OptionsBulletin,
                  AEnr.MoyenneEliminatoireECTS, ARecord, AErreur);
  ARecord.AvecParamParDefaut = false;
  ARecord.NombrePointsECTS = 0;
  // Half the base's grading scale, the scale in the whole byte.
  INotationModele* notation = BaseXiKS() ? BaseXiKS()->NotationModele() : nullptr;
  const int32_t bareme = notation ? notation->BaremeNotation() : 0;
  ARecord.MoyenneSeuilECTS = uint16_t(DiviserValeurNote(int32_t(uint16_t(uint32_t(bareme) << 8)), 2));
}

// --- sub-services ------------------------------------------------------------------------

bool TNetRelationServiceNotation::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_ServiceNotation"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_REL_ServiceNotation");
  ColonneReferenceSQL(AStructure, "IDENTPERE", true);
  ColonneReferenceSQL(AStructure, "IDENTFILS", true);
  return true;
}

void TNetRelationServiceNotation::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                         const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_ServiceNotPere", "IDENTPERE", "TXiServiceNotation");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_ServiceNotFils", "IDENTFILS", "TXiServiceNotation");
}

void TNetRelationServiceNotation::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationServicesNotation*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTPERE"))->SetValeur(e.IdentPere);
  AChamps.GetItem(QStringLiteral("IDENTFILS"))->SetValeur(e.IdentFils);
}

void TNetRelationServiceNotation::ConvertirLecture(const TypeNetRelationServicesNotation& AEnr,
                                                   TypeRelationServicesNotation& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroPere = IdentEnNumero(ServicesNTSN(*this), AEnr.IdentPere, cObligatoireNTSN, AErreur, TableConvertie());
  ARecord.NumeroFils = IdentEnNumero(ServicesNTSN(*this), AEnr.IdentFils, cObligatoireNTSN, AErreur, TableConvertie());
}

void TNetRelationServiceNotation::ConvertirEcriture(const TypeRelationServicesNotation& ARecord, uint32_t, bool,
                                                    TypeNetRelationServicesNotation& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentPere = NumeroEnIdent(ServicesNTSN(*this), ARecord.NumeroPere, cObligatoireNTSN, AErreur, TableConvertie());
  AEnr.IdentFils = NumeroEnIdent(ServicesNTSN(*this), ARecord.NumeroFils, cObligatoireNTSN, AErreur, TableConvertie());
}

// --- kinds of a service ------------------------------------------------------------------

void TNetRelationServiceNotationGenreNotation::ConvertirLecture(const TypeNetRelationServiceNotationGenreNotation& AEnr,
                                                                TypeRelationServiceNotationGenreNotation& ARecord,
                                                                Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroServiceNotation =
      IdentEnNumero(ServicesNTSN(*this), AEnr.IdentServiceNotation, cObligatoireNTSN, AErreur, TableConvertie());
  ARecord.NumeroGenreNotation =
      IdentEnNumero(GenresNTSN(*this), AEnr.IdentGenreNotation, cObligatoireNTSN, AErreur, TableConvertie());
  ARecord.Coefficient = AEnr.Coefficient;
  ARecord.Defaut = AEnr.Defaut;
}

void TNetRelationServiceNotationGenreNotation::ConvertirEcriture(const TypeRelationServiceNotationGenreNotation& ARecord,
                                                                 uint32_t, bool,
                                                                 TypeNetRelationServiceNotationGenreNotation& AEnr,
                                                                 Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentServiceNotation =
      NumeroEnIdent(ServicesNTSN(*this), ARecord.NumeroServiceNotation, cObligatoireNTSN, AErreur, TableConvertie());
  AEnr.IdentGenreNotation =
      NumeroEnIdent(GenresNTSN(*this), ARecord.NumeroGenreNotation, cObligatoireNTSN, AErreur, TableConvertie());
  AEnr.Coefficient = ARecord.Coefficient;
  AEnr.Defaut = ARecord.Defaut;
}

void TGestionnaireArticlesInitiauxRelationServiceNotationGenreNotation::CreerArticlesInitiaux(bool AFlag) {
  TBaseXiKS* base = BaseXiKS();
  if (!base || !base->XiServiceNotation() || !base->XiGenreNotation() || !base->XiRelationServiceNotationGenreNotation())
    return;
  // The first kind in Ident order.
  TXiGenreNotation* genres = base->XiGenreNotation();
  uint32_t premier = 0;
  for (uint32_t n : genres->Numeros())
    if (premier == 0 || genres->Lire(n).Ident < genres->Lire(premier).Ident) premier = n;
  if (premier == 0) return;
  TXiRelationServiceNotationGenreNotation* liens = base->XiRelationServiceNotationGenreNotation();
  for (uint32_t service : base->XiServiceNotation()->Numeros()) {
    if (liens->NumeroParServiceEtGenre(service, premier) != 0 || AFlag) continue;
    try {
      TypeRelationServiceNotationGenreNotation r;
      liens->InitialiserNouvelArticle(r);
      r.NumeroServiceNotation = service;
      r.NumeroGenreNotation = premier;
      r.Coefficient = 0x0100;  // 1.00
      r.Defaut = true;
      liens->CreerArticle(r);
    } catch (const Exception&) {
      // This service stays without the link; the next one follows.
    }
  }
}

// --- modules -----------------------------------------------------------------------------

bool TNetModuleNotation::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_MODULENOTATION"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_MODULENOTATION");
  TStructureChamp* libelle = ColonneTexteSQL(AStructure, "LIBELLE", 30);
  TStructureChamp* ressource = ColonneReferenceSQL(AStructure, "IDENTRESSOURCE", false);
  ColonneEntierSQL(AStructure, "COEFFICIENT");
  ColonneSQLStockee<TStructureChampCardinal>(AStructure, "ORDRE", false);
  ColonneEntierSQL(AStructure, "NOMBREPOINTSECTS");
  ColonneSQLStockee<TStructureChampDouble>(AStructure, "MOYENNESEUILECTS", false);
  IndexUniqueSQL(AStructure, "IX_KAL_MODULENOTATION", {libelle, ressource});
  return true;
}

void TNetModuleNotation::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_MODULENOTATIONRESSOURCE", "IDENTRESSOURCE", "TXiRessource");
}

void TNetModuleNotation::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetModuleNotation*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("LIBELLE"))->SetValeur(e.Libelle);
  AChamps.GetItem(QStringLiteral("IDENTRESSOURCE"))->SetValeur(e.IdentRessource);
  AChamps.GetItem(QStringLiteral("COEFFICIENT"))->SetValeur(int32_t(e.Coefficient));  // the word itself
  AChamps.GetItem(QStringLiteral("ORDRE"))->SetValeur(e.Ordre);
  AChamps.GetItem(QStringLiteral("NOMBREPOINTSECTS"))->SetValeur(e.NombrePointsECTS);
  AChamps.GetItem(QStringLiteral("MOYENNESEUILECTS"))->SetValeur(ValeurNoteEnReel(int16_t(e.MoyenneSeuilECTS)));
}

void TNetModuleNotation::ConvertirLecture(const TypeNetModuleNotation& AEnr, TypeModuleNotation& ARecord,
                                          Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Libelle = AEnr.Libelle;
  ARecord.NumeroRessource =
      IdentEnNumero(RessourcesNTSN(*this), AEnr.IdentRessource, cObligatoireNTSN, AErreur, TableConvertie());
  ARecord.Coefficient = AEnr.Coefficient;
  ARecord.Ordre = AEnr.Ordre;
  ARecord.NombrePointsECTS = AEnr.NombrePointsECTS;
  ARecord.MoyenneSeuilECTS = AEnr.MoyenneSeuilECTS;
}

void TNetModuleNotation::ConvertirEcriture(const TypeModuleNotation& ARecord, uint32_t, bool,
                                           TypeNetModuleNotation& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Libelle = ARecord.Libelle;
  AEnr.IdentRessource =
      NumeroEnIdent(RessourcesNTSN(*this), ARecord.NumeroRessource, cObligatoireNTSN, AErreur, TableConvertie());
  AEnr.Coefficient = ARecord.Coefficient;
  AEnr.Ordre = ARecord.Ordre;
  AEnr.NombrePointsECTS = ARecord.NombrePointsECTS;
  AEnr.MoyenneSeuilECTS = ARecord.MoyenneSeuilECTS;
}

// --- resources of a service --------------------------------------------------------------

bool TNetRelationRessourceServiceNotation::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_RESSOURCESERVICENOTATION"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_REL_RESSOURCESERVICENOT");
  ColonneReferenceSQL(AStructure, "IDENTSERVICENOTATION", true);
  ColonneReferenceSQL(AStructure, "IDENTRESSOURCE", true);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "ESTCOORDINATEUR", false);  // declared, never filled
  return true;
}

void TNetRelationRessourceServiceNotation::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                                  const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_RESSERVNOTSERVICE", "IDENTSERVICENOTATION", "TXiServiceNotation");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_RESSERVNOTRESSOURCE", "IDENTRESSOURCE", "TXiRessource");
}

void TNetRelationRessourceServiceNotation::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                             const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationRessourceServiceNotation*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTSERVICENOTATION"))->SetValeur(e.IdentServiceNotation);
  AChamps.GetItem(QStringLiteral("IDENTRESSOURCE"))->SetValeur(e.IdentRessource);
}

void TNetRelationRessourceServiceNotation::ConvertirLecture(const TypeNetRelationRessourceServiceNotation& AEnr,
                                                            TypeRelationRessourceServiceNotation& ARecord,
                                                            Ptr<IResultat>& AErreur) {
  LireRessourceServiceNTSN(*this, AEnr.Ident, AEnr.IdentServiceNotation, AEnr.IdentRessource, ARecord, AErreur);
}

void TNetRelationRessourceServiceNotation::ConvertirEcriture(const TypeRelationRessourceServiceNotation& ARecord,
                                                             uint32_t, bool,
                                                             TypeNetRelationRessourceServiceNotation& AEnr,
                                                             Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentServiceNotation =
      NumeroEnIdent(ServicesNTSN(*this), ARecord.NumeroServiceNotation, cObligatoireNTSN, AErreur, TableConvertie());
  AEnr.IdentRessource =
      NumeroEnIdent(RessourcesNTSN(*this), ARecord.NumeroRessource, cObligatoireNTSN, AErreur, TableConvertie());
}

void TNetRelationRessourceServiceNotationAvant12_0_0::ConvertirLecture(
    const TypeNetRelationRessourceServiceNotationAvant12_0_0& AEnr, TypeRelationRessourceServiceNotation& ARecord,
    Ptr<IResultat>& AErreur) {
  LireRessourceServiceNTSN(*this, AEnr.Ident, AEnr.IdentServiceNotation, AEnr.IdentRessource, ARecord, AErreur);
}

// --- services of a module ----------------------------------------------------------------

bool TNetRelationServiceNotationModuleNotation::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_SERVICENOTATIONMODULENOTATION"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_REL_SERVICEMODULE");
  ColonneReferenceSQL(AStructure, "IDENTSERVICENOTATION", true);
  ColonneReferenceSQL(AStructure, "IDENTMODULENOTATION", true);
  ColonneReferenceSQL(AStructure, "IDENTSERVICEPERE", false);
  ColonneSQLStockee<TStructureChampCardinal>(AStructure, "ORDRE", false);
  return true;
}

void TNetRelationServiceNotationModuleNotation::DeclarerClesEtrangeres(
    TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_SERVICEMODULESERVICE", "IDENTSERVICENOTATION", "TXiServiceNotation");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_SERVICEMODULEMODULE", "IDENTMODULENOTATION", "TXiModuleNotation");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_SERVICEMODULESERVPERE", "IDENTSERVICEPERE", "TXiServiceNotation");
}

void TNetRelationServiceNotationModuleNotation::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                                  const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationServiceNotationModuleNotation*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTSERVICENOTATION"))->SetValeur(e.IdentServiceNotation);
  AChamps.GetItem(QStringLiteral("IDENTMODULENOTATION"))->SetValeur(e.IdentModuleNotation);
  AChamps.GetItem(QStringLiteral("IDENTSERVICEPERE"))->SetValeur(e.IdentServicePere);
  AChamps.GetItem(QStringLiteral("ORDRE"))->SetValeur(e.Ordre);
}

void TNetRelationServiceNotationModuleNotation::ConvertirLecture(
    const TypeNetRelationServiceNotationModuleNotation& AEnr, TypeRelationServiceNotationModuleNotation& ARecord,
    Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroServiceNotation =
      IdentEnNumero(ServicesNTSN(*this), AEnr.IdentServiceNotation, cObligatoireNTSN, AErreur, TableConvertie());
  ARecord.NumeroModuleNotation =
      IdentEnNumero(ModulesNTSN(*this), AEnr.IdentModuleNotation, cObligatoireNTSN, AErreur, TableConvertie());
  ARecord.NumeroServicePere = IdentEnNumero(ServicesNTSN(*this), AEnr.IdentServicePere,
                                            TypeRegleReference::RR_Optionnelle, AErreur, TableConvertie());
  ARecord.Ordre = AEnr.Ordre;
}

void TNetRelationServiceNotationModuleNotation::ConvertirEcriture(
    const TypeRelationServiceNotationModuleNotation& ARecord, uint32_t, bool,
    TypeNetRelationServiceNotationModuleNotation& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentServiceNotation =
      NumeroEnIdent(ServicesNTSN(*this), ARecord.NumeroServiceNotation, cObligatoireNTSN, AErreur, TableConvertie());
  AEnr.IdentModuleNotation =
      NumeroEnIdent(ModulesNTSN(*this), ARecord.NumeroModuleNotation, cObligatoireNTSN, AErreur, TableConvertie());
  AEnr.IdentServicePere = NumeroEnIdent(ServicesNTSN(*this), ARecord.NumeroServicePere,
                                        TypeRegleReference::RR_Optionnelle, AErreur, TableConvertie());
  AEnr.Ordre = ARecord.Ordre;
}

// --- instanciators -----------------------------------------------------------------------

TNetXi* TInstanciateursServiceNotation::GenreNotation(TNetBase* ANetBase) {
  TNetXi* descripteur = InstancierTableKS(ANetBase, LigneTableKS(22), {}, &FabriqueNetXiKS<TNetGenreNotation>,
                                          &TXiGenreNotation::Class());
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiGenreNotation::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxGenreNotation>(base).get());
  return descripteur;
}

TNetXi* TInstanciateursServiceNotation::ServiceNotation(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(56), {&FabriqueNetXiKS<TNetServiceNotationAvant12_0_0>},
                           &FabriqueNetXiKS<TNetServiceNotation>, &TXiServiceNotation::Class());
}

TNetXi* TInstanciateursServiceNotation::RelationServiceNotationGenreNotation(TNetBase* ANetBase) {
  TNetXi* descripteur =
      InstancierTableKS(ANetBase, LigneTableKS(62), {}, &FabriqueNetXiKS<TNetRelationServiceNotationGenreNotation>,
                        &TXiRelationServiceNotationGenreNotation::Class());
  // The table is new to a file below 12.0.0.0: its services get their first kind.
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (base && ANetBase->GetVersionDonnees() < TypeVersion{12, 0, 0, 0})
    base->DeclarerGestionnaireArticlesInitiaux(
        TXiRelationServiceNotationGenreNotation::Class(),
        Nouveau<TGestionnaireArticlesInitiauxRelationServiceNotationGenreNotation>(base).get());
  return descripteur;
}

TNetXi* TInstanciateursServiceNotation::ModuleNotation(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(83), {}, &FabriqueNetXiKS<TNetModuleNotation>,
                           &TXiModuleNotation::Class());
}

TNetXi* TInstanciateursServiceNotation::RelationRessourceServiceNotation(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(110),
                           {&FabriqueNetXiKS<TNetRelationRessourceServiceNotationAvant12_0_0>},
                           &FabriqueNetXiKS<TNetRelationRessourceServiceNotation>,
                           &TXiRelationRessourceServiceNotation::Class());
}

TNetXi* TInstanciateursServiceNotation::RelationServiceNotationModuleNotation(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(111), {}, &FabriqueNetXiKS<TNetRelationServiceNotationModuleNotation>,
                           &TXiRelationServiceNotationModuleNotation::Class());
}

TNetXi* TInstanciateurRelationServicesNotation::Instancier(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(63), {}, &FabriqueNetXiKS<TNetRelationServiceNotation>,
                           &TXiRelationServicesNotation::Class());
}

}  // namespace ks
