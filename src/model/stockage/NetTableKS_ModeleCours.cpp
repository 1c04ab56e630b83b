#include "model/stockage/NetTableKS_ModeleCours.h"

#include <algorithm>

#include "model/base/BaseXiKS.h"
#include "model/conteneurs/TextesEnum.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/NetTableKS_Cours.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_SousFamille.h"

namespace ks {

KS_CHAINE_RESSOURCE(NetTableKS_ModeleCours, Modele, "Modèle")
KS_CHAINE_RESSOURCE(NetTableKS_ModeleCours, TypologieCours, "Cours")
KS_CHAINE_RESSOURCE(NetTableKS_ModeleCours, TypologieTD, "TD")
KS_CHAINE_RESSOURCE(NetTableKS_ModeleCours, TypologieTP, "TP")
KS_CHAINE_RESSOURCE(NetTableKS_ModeleCours, TypologieOption, "Option")

namespace {

TReportDureeEtPresenceObligDeTypologieSurModeleCours* ConvertisseurNMC(const TNetXi& ADescripteur) {
  TDictionnaireConvertisseurs* convertisseurs = ADescripteur.Convertisseurs();
  return convertisseurs ? dynamic_cast<TReportDureeEtPresenceObligDeTypologieSurModeleCours*>(
                              convertisseurs->Get(TReportDureeEtPresenceObligDeTypologieSurModeleCours::Nom()))
                        : nullptr;
}

// A model of any layout once in the current one: the references read by their rules.
void LireModeleNMC(TNetXiKS& ADescripteur, const TypeNetModeleCours& AEnr, TypeModeleCours& ARecord,
                   Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = ADescripteur.BaseXiKS();
  const TObject* convertie = ADescripteur.TableConvertie();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  const auto optionnelle = TypeRegleReference::RR_Optionnelle;
  ARecord.Ident = AEnr.Ident;
  ARecord.Nom = AEnr.Nom;
  ARecord.Duree = AEnr.Duree;
  ARecord.ProprietaireModele = IdentEnNumero(base ? base->XiCopieUtilisateur() : nullptr,
                                             AEnr.IdentProprietaireModele, optionnelle, AErreur, convertie);
  ARecord.CoursMobile = AEnr.CoursMobile;
  ARecord.Fractionnement = AEnr.Fractionnement;
  ARecord.NumeroTypologie =
      IdentEnNumero(base ? base->XiTypologieCours() : nullptr, AEnr.IdentTypologie, obligatoire, AErreur, convertie);
  TXiPonderation* ponderations = base ? base->XiPonderation() : nullptr;
  ARecord.NumeroPonderationAvantApport =
      IdentEnNumero(ponderations, AEnr.IdentPonderationAvantApport, obligatoire, AErreur, convertie);
  ARecord.NumeroPonderationApresApport =
      IdentEnNumero(ponderations, AEnr.IdentPonderationApresApport, obligatoire, AErreur, convertie);
  ARecord.NumeroSite = IdentEnNumero(base ? base->XiSite() : nullptr, AEnr.IdentSite, optionnelle, AErreur, convertie);
  ARecord.Effectif = AEnr.Effectif;
  ARecord.Memo = AEnr.Memo;
  ARecord.ProtectionCours = AEnr.ProtectionCours;
  ARecord.AccesLimiteUtilProfil = AEnr.AccesLimiteUtilProfil;
  ARecord.RespectDesPauses = AEnr.RespectDesPauses;
  ARecord.PresenceObligatoire = AEnr.PresenceObligatoire;
  ARecord.StatutExportationVelmara = AEnr.StatutExportationVelmara;
  ARecord.IndispoParDefaut = AEnr.IndispoParDefaut;
  ARecord.VoeuParDefaut = AEnr.VoeuParDefaut;
}

// The fields every older layout carries, in the current layout: the one
// weighting both before and after contribution, no duration.
template <class T>
TypeNetModeleCours EnModeleCourantNMC(const T& AAncien) {
  TypeNetModeleCours e;
  e.Ident = AAncien.Ident;
  e.Nom = AAncien.Nom;
  e.IdentProprietaireModele = AAncien.IdentProprietaireModele;
  e.CoursMobile = AAncien.CoursMobile;
  e.Fractionnement = AAncien.Fractionnement;
  e.Duree = 0;
  e.IdentTypologie = AAncien.IdentTypologie;
  e.IdentPonderationAvantApport = AAncien.IdentPonderation;
  e.IdentPonderationApresApport = AAncien.IdentPonderation;
  e.IdentSite = AAncien.IdentSite;
  e.Effectif = AAncien.Effectif;
  e.Memo = AAncien.Memo;
  e.ProtectionCours = AAncien.ProtectionCours;
  e.AccesLimiteUtilProfil = AAncien.AccesLimiteUtilProfil;
  e.RespectDesPauses = false;
  e.PresenceObligatoire = false;
  e.StatutExportationVelmara = TypeStatusExportationVelmara::SPN_ExporterNotation;
  return e;
}

TypeNetModeleCours EnModeleCourantNMC(const TypeNetModeleCoursAvant12_0_0& AAncien) {
  TypeNetModeleCours e = EnModeleCourantNMC<TypeNetModeleCoursAvant12_0_0>(AAncien);
  e.RespectDesPauses = AAncien.RespectDesPauses;
  e.PresenceObligatoire = AAncien.PresenceObligatoire;
  e.StatutExportationVelmara = AAncien.StatutExportationVelmara;
  e.IndispoParDefaut = AAncien.IndispoParDefaut;
  e.VoeuParDefaut = AAncien.VoeuParDefaut;
  return e;
}

// 10.x: the sets as arrays; the breaks, the roll call and the export status of this layout are not taken.
TypeNetModeleCours EnModeleCourantNMC(const TypeNetModeleCoursAvant11_0_0& AAncien) {
  TypeNetModeleCours e = EnModeleCourantNMC<TypeNetModeleCoursAvant11_0_0>(AAncien);
  e.IndispoParDefaut = EnsembleIntegerEnTableau(AAncien.IndispoParDefaut);
  e.VoeuParDefaut = EnsembleIntegerEnTableau(AAncien.VoeuParDefaut);
  return e;
}

}  // namespace

// --- typologies ------------------------------------------------------------------------

void TNetTypologieCours::ConvertirLecture(const TypeNetTypologieCours& AEnr, TypeTypologieCours& ARecord,
                                          Ptr<IResultat>&) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Couleur = AEnr.Couleur;
  ARecord.Nom = AEnr.Nom;
}

void TNetTypologieCours::ConvertirEcriture(const TypeTypologieCours& ARecord, uint32_t, bool,
                                           TypeNetTypologieCours& AEnr, Ptr<IResultat>&) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Couleur = ARecord.Couleur;
  AEnr.Nom = ARecord.Nom;
}

void TNetTypologieCoursAvant12_0_0::ConvertirLecture(const TypeNetTypologieCoursAvant12_0_0& AEnr,
                                                     TypeTypologieCours& ARecord, Ptr<IResultat>&) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Couleur = AEnr.Couleur;
  ARecord.Nom = AEnr.Nom;
  if (TReportDureeEtPresenceObligDeTypologieSurModeleCours* report = ConvertisseurNMC(*this))
    report->Noter(AEnr.Ident, AEnr.Duree, AEnr.AppelObligatoire);
}

bool TNetTypologieCours::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_TYPOLOGIECOURS"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneSQLStockee<TStructureChampCouleur>(AStructure, "COULEUR", false);
  TStructureChamp* nom = ColonneTexteSQL(AStructure, "NOM", 13, true);
  ClePrimaireSQL(AStructure, "PK_KAL_TYPOLOGIECOURS", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_TYPOLOGIECOURS", {nom});
  return true;
}

void TNetTypologieCours::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetTypologieCours*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("COULEUR"))->SetValeur(int32_t(e.Couleur));
  AChamps.GetItem(QStringLiteral("NOM"))->SetValeur(e.Nom);
}

void TReportDureeEtPresenceObligDeTypologieSurModeleCours::TraiterPostTable(const TClass*, Ptr<IResultat>& AErreur) {
  TXiModeleCours* modeles = FBase ? FBase->XiModeleCours() : nullptr;
  TXiTypologieCours* typologies = FBase ? FBase->XiTypologieCours() : nullptr;
  const Ptr<IServiceModeleCours> service =
      FBase ? GetService<IServiceModeleCours>(FBase->ListeProxies()) : Ptr<IServiceModeleCours>();
  if (!modeles || !typologies || !service) return;
  const auto essayer = [&AErreur](auto AAction) {
    try {
      AAction();
    } catch (const Exception& e) {
      AjouterErreurStockee(AErreur, Nouveau<TErreur>(e.Message()).get());
    }
  };
  // 1. Each model gets the duration its typology carried (its presence stays as read).
  for (uint32_t modele : modeles->Numeros()) {
    const uint32_t typologie = modeles->Lire(modele).NumeroTypologie;
    if (!typologies->ArticleExiste(typologie)) continue;
    const auto duree = FDurees.constFind(typologies->Lire(typologie).Ident);
    if (duree != FDurees.constEnd()) essayer([&] { service->ModifierDuree(modele, duree.value()); });
  }
  // 2. Each typology no model uses gets a model of its own, in table order.
  for (uint32_t typologie : typologies->Numeros()) {
    if (modeles->PremierModeleDeTypologie(typologie) != 0) continue;
    const uint32_t ident = typologies->Lire(typologie).Ident;
    essayer([&] {
      int32_t n = 1;
      while (modeles->NumeroParNom(NetTableKS_ModeleCours_RS_Modele() + QString::number(n)) != 0) ++n;
      uint32_t modele = 0;
      service->Creer(NetTableKS_ModeleCours_RS_Modele() + QString::number(n), modele);
      service->ModifierTypologieCours(modele, typologie);
      const auto duree = FDurees.constFind(ident);
      if (duree != FDurees.constEnd()) service->ModifierDuree(modele, duree.value());
      if (FAppels.value(ident) == TypeAppelObligTypologieCoursAvant12_0_0::aotcOui)
        service->ModifierPresenceObligatoire(modele, true);
    });
  }
}

void TGestionnaireArticlesInitiauxTypologieCours::CreerArticlesInitiaux(bool AFlag) {
  TXiTypologieCours* table = BaseXiKS() ? BaseXiKS()->XiTypologieCours() : nullptr;
  if (!table) return;
  uint32_t numero = table->NumeroParNom(TXiTypologieCours::NomAucun());
  if (numero == 0 && !AFlag) {
    if (const Ptr<IServiceTypologieCours> service = GetService<IServiceTypologieCours>(BaseXiKS()->ListeProxies())) {
      try {
        service->Creer(TXiTypologieCours::NomAucun(), numero);
      } catch (const Exception&) {
        // No default typology: the courses keep theirs.
        numero = 0;
      }
    }
  }
  table->SetNumeroTypologieParDefaut(numero);
}

void TGestionnaireArticlesInitiauxTypologieCours::ApresArticlesInitiaux(int32_t ANombreAvant) {
  TXiTypologieCours* table = BaseXiKS() ? BaseXiKS()->XiTypologieCours() : nullptr;
  if (ANombreAvant != 0 || !table) return;
  const Ptr<IServiceTypologieCours> service = GetService<IServiceTypologieCours>(BaseXiKS()->ListeProxies());
  if (!service) return;
  for (const QString& nom : {NetTableKS_ModeleCours_RS_TypologieCours(), NetTableKS_ModeleCours_RS_TypologieTD(),
                             NetTableKS_ModeleCours_RS_TypologieTP(), NetTableKS_ModeleCours_RS_TypologieOption()}) {
    if (table->NumeroParNom(nom) != 0) continue;
    uint32_t numero = 0;
    try {
      service->Creer(nom, numero);
    } catch (const Exception&) {
      // A refused typology is left out; the next one follows.
    }
  }
}

// --- course models ---------------------------------------------------------------------

TIntegerDynArray EnsembleIntegerEnTableau(const TypeNetEnsembleInteger& AEnsemble) {
  const auto nombre = std::clamp<int64_t>(AEnsemble.FCount, 0, int64_t(AEnsemble.FItems.size()));
  return TIntegerDynArray(AEnsemble.FItems.begin(), AEnsemble.FItems.begin() + nombre);
}

void TNetModeleCours::ConvertirLecture(const TypeNetModeleCours& AEnr, TypeModeleCours& ARecord,
                                       Ptr<IResultat>& AErreur) {
  LireModeleNMC(*this, AEnr, ARecord, AErreur);
}

template <class T>
void TNetModeleCoursAncien_Base<T>::ConvertirLecture(const T& AEnr, TypeModeleCours& ARecord,
                                                     Ptr<IResultat>& AErreur) {
  LireModeleNMC(*this, EnModeleCourantNMC(AEnr), ARecord, AErreur);
}

template class TNetModeleCoursAncien_Base<TypeNetModeleCoursAvant12_0_0>;
template class TNetModeleCoursAncien_Base<TypeNetModeleCoursAvant11_0_0>;
template class TNetModeleCoursAncien_Base<TypeNetModeleCoursAvant10_0_0>;

void TNetModeleCours::ConvertirEcriture(const TypeModeleCours& ARecord, uint32_t, bool, TypeNetModeleCours& AEnr,
                                        Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const TObject* convertie = TableConvertie();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  const auto optionnelle = TypeRegleReference::RR_Optionnelle;
  AEnr.Ident = ARecord.Ident;
  AEnr.Nom = ARecord.Nom;
  AEnr.IdentProprietaireModele = NumeroEnIdent(base ? base->XiCopieUtilisateur() : nullptr,
                                               ARecord.ProprietaireModele, optionnelle, AErreur, convertie);
  AEnr.CoursMobile = ARecord.CoursMobile;
  AEnr.Fractionnement = ARecord.Fractionnement;
  AEnr.Duree = ARecord.Duree;
  AEnr.IdentTypologie = NumeroEnIdent(base ? base->XiTypologieCours() : nullptr, ARecord.NumeroTypologie,
                                      obligatoire, AErreur, convertie);
  TXiPonderation* ponderations = base ? base->XiPonderation() : nullptr;
  AEnr.IdentPonderationAvantApport =
      NumeroEnIdent(ponderations, ARecord.NumeroPonderationAvantApport, obligatoire, AErreur, convertie);
  AEnr.IdentPonderationApresApport =
      NumeroEnIdent(ponderations, ARecord.NumeroPonderationApresApport, obligatoire, AErreur, convertie);
  AEnr.IdentSite = NumeroEnIdent(base ? base->XiSite() : nullptr, ARecord.NumeroSite, optionnelle, AErreur, convertie);
  AEnr.Effectif = ARecord.Effectif;
  AEnr.Memo = ARecord.Memo;
  AEnr.ProtectionCours = ARecord.ProtectionCours;
  AEnr.AccesLimiteUtilProfil = ARecord.AccesLimiteUtilProfil;
  AEnr.RespectDesPauses = ARecord.RespectDesPauses;
  AEnr.PresenceObligatoire = ARecord.PresenceObligatoire;
  AEnr.StatutExportationVelmara = ARecord.StatutExportationVelmara;
  // Arrays of the stored record's own.
  AEnr.IndispoParDefaut = TIntegerDynArray(ARecord.IndispoParDefaut.begin(), ARecord.IndispoParDefaut.end());
  AEnr.VoeuParDefaut = TIntegerDynArray(ARecord.VoeuParDefaut.begin(), ARecord.VoeuParDefaut.end());
}

bool TNetModeleCours::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_MODELECOURS"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneTexteSQL(AStructure, "NOM", 255);
  ColonneReferenceSQL(AStructure, "IDENTPROPRIETAIREMODELE", false);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "COURSMOBILE", false);
  ColonneTexteSQL(AStructure, "FRACTIONNEMENT", 50);
  ColonneReferenceSQL(AStructure, "IDENTTYPOLOGIE", true);
  ColonneReferenceSQL(AStructure, "IDENTPONDERATIONAVANTAPPORT", true);
  ColonneReferenceSQL(AStructure, "IDENTPONDERATIONAPRESAPPORT", true);
  ColonneReferenceSQL(AStructure, "IDENTSITE", false);
  ColonneSQLStockee<TStructureChampCardinal>(AStructure, "EFFECTIF", false);
  ColonneTexteSQL(AStructure, "MEMO", 255);
  ColonneTexteSQL(AStructure, "PROTECTIONCOURS", 50);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "ACCESLIMITEUTILPROFIL", false);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "RESPECTDESPAUSES", false);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "PRESENCEOBLIGATOIRE", false);
  ColonneTexteSQL(AStructure, "STATUSEXPORTATIONVELMARA", 50);
  ColonneSQLStockee<TStructureChampIntegerDynArray>(AStructure, "INDISPOSPARDEFAUT", false);
  ColonneSQLStockee<TStructureChampIntegerDynArray>(AStructure, "VOEUPARDEFAUT", false);
  ColonneEntierSQL(AStructure, "DUREE");
  ClePrimaireSQL(AStructure, "PK_KAL_MODELECOURS", ident);
  return true;
}

void TNetModeleCours::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                             const QHash<QString, TStructureTable*>& AStructures) {
  static const char* const cles[][3] = {
      {"FK_MODELECOURSPONDAVANTAPPORT", "IDENTPONDERATIONAVANTAPPORT", "TXiPonderation"},
      {"FK_MODELECOURSPONDAPRESAPPORT", "IDENTPONDERATIONAPRESAPPORT", "TXiPonderation"},
      {"FK_MODELECOURSTYPOLOGIE", "IDENTTYPOLOGIE", "TXiTypologieCours"},
      {"FK_MODELECOURSSITE", "IDENTSITE", "TXiSite"},
      {"FK_MODELECOURSCOPIEUTILISATEUR", "IDENTPROPRIETAIREMODELE", "TXiCopieUtilisateur"},
  };
  for (const auto& cle : cles) CleEtrangereSQL(AStructure, AStructures, cle[0], cle[1], cle[2]);
}

void TNetModeleCours::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetModeleCours*>(AEnregistrement);
  const auto champ = [&AChamps](const char* ANom) { return AChamps.GetItem(QString::fromLatin1(ANom)); };
  champ("IDENT")->SetValeur(e.Ident);
  champ("NOM")->SetValeur(e.Nom);
  champ("IDENTPROPRIETAIREMODELE")->SetValeur(e.IdentProprietaireModele);
  champ("COURSMOBILE")->SetValeur(bool(e.CoursMobile));
  champ("FRACTIONNEMENT")->SetValeur(GenreFractionnementEnChaine(e.Fractionnement));
  champ("IDENTTYPOLOGIE")->SetValeur(e.IdentTypologie);
  champ("IDENTPONDERATIONAVANTAPPORT")->SetValeur(e.IdentPonderationAvantApport);
  champ("IDENTPONDERATIONAPRESAPPORT")->SetValeur(e.IdentPonderationApresApport);
  champ("IDENTSITE")->SetValeur(e.IdentSite);
  champ("EFFECTIF")->SetValeur(e.Effectif);
  champ("MEMO")->SetValeur(e.Memo);
  champ("PROTECTIONCOURS")->SetValeur(IdentifiantEnum(e.ProtectionCours));
  champ("ACCESLIMITEUTILPROFIL")->SetValeur(bool(e.AccesLimiteUtilProfil));
  champ("RESPECTDESPAUSES")->SetValeur(bool(e.RespectDesPauses));
  champ("PRESENCEOBLIGATOIRE")->SetValeur(bool(e.PresenceObligatoire));
  champ("STATUSEXPORTATIONVELMARA")->SetValeur(net_table_cours::StatusExportationNTC(e.StatutExportationVelmara));
  champ("INDISPOSPARDEFAUT")->SetValeur(e.IndispoParDefaut);
  champ("VOEUPARDEFAUT")->SetValeur(e.VoeuParDefaut);
  champ("DUREE")->SetValeur(e.Duree);
}

// --- protections -----------------------------------------------------------------------

void TNetProtectionModeleCours::ConvertirLecture(const TypeNetProtectionModeleCours& AEnr,
                                                 TypeProtectionModeleCours& ARecord, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroModeleCours = IdentEnNumero(base ? base->XiModeleCours() : nullptr, AEnr.IdentModeleCours,
                                            TypeRegleReference::RR_Obligatoire, AErreur, TableConvertie());
  NetAdministreEnAdministre(base, AEnr.NetAdministre, ARecord.Administre, AErreur);
}

void TNetProtectionModeleCours::ConvertirEcriture(const TypeProtectionModeleCours& ARecord, uint32_t, bool,
                                                  TypeNetProtectionModeleCours& AEnr, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentModeleCours = NumeroEnIdent(base ? base->XiModeleCours() : nullptr, ARecord.NumeroModeleCours,
                                        TypeRegleReference::RR_Obligatoire, AErreur, TableConvertie());
  AdministreEnNetAdministre(base, ARecord.Administre, AEnr.NetAdministre, AErreur);
}

bool TNetProtectionModeleCours::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_PROTECTIONMODELECOURS"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneReferenceSQL(AStructure, "IDENTMODELECRS", true);
  ColonneTexteSQL(AStructure, "GENREADMINISTRE", 25, true);
  ColonneReferenceSQL(AStructure, "IDENTUTILISATEUR", false);
  ColonneReferenceSQL(AStructure, "IDENTGROUPE", false);
  ClePrimaireSQL(AStructure, "PK_KAL_PROTECTIONMODCRS", ident);
  return true;
}

void TNetProtectionModeleCours::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                       const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_PROTECTIONMODCRS_COURS", "IDENTMODELECRS", "TXiModeleCours");
  CleEtrangereSQL(AStructure, AStructures, "FK_PROTECTIONMODCRS_USER", "IDENTUTILISATEUR", "TXiCopieUtilisateur");
  CleEtrangereSQL(AStructure, AStructures, "FK_PROTECTIONMODCRS_GRPUSER", "IDENTGROUPE", "TXiCopieGroupeUtilisateur");
}

void TNetProtectionModeleCours::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetProtectionModeleCours*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTMODELECRS"))->SetValeur(e.IdentModeleCours);
  AChamps.GetItem(QStringLiteral("GENREADMINISTRE"))->SetValeur(GenreAdministreEnChaine(e.NetAdministre.Genre));
  // The Ident in the column of its kind, the other left empty.
  AChamps.GetItem(QStringLiteral("IDENTUTILISATEUR"))
      ->SetValeur(e.NetAdministre.Genre == TypeGenreAdministre::User ? e.NetAdministre.IdentAdministre : 0u);
  AChamps.GetItem(QStringLiteral("IDENTGROUPE"))
      ->SetValeur(e.NetAdministre.Genre == TypeGenreAdministre::Grp ? e.NetAdministre.IdentAdministre : 0u);
}

// --- sub-families ----------------------------------------------------------------------

void TNetRelationModeleCoursFamille::ConvertirLecture(const TypeNetRelationModeleCoursFamille& AEnr,
                                                      TypeRelationModeleCoursFamille& ARecord,
                                                      Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroModeleCours =
      IdentEnNumero(base ? base->XiModeleCours() : nullptr, AEnr.IdentModeleCours, obligatoire, AErreur, TableConvertie());
  ARecord.NumeroSousFamille = IdentEnNumero(base ? base->XiSousFamille() : nullptr, AEnr.IdentSousFamille,
                                            obligatoire, AErreur, TableConvertie());
}

void TNetRelationModeleCoursFamille::ConvertirEcriture(const TypeRelationModeleCoursFamille& ARecord, uint32_t, bool,
                                                       TypeNetRelationModeleCoursFamille& AEnr,
                                                       Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentModeleCours = NumeroEnIdent(base ? base->XiModeleCours() : nullptr, ARecord.NumeroModeleCours,
                                        obligatoire, AErreur, TableConvertie());
  AEnr.IdentSousFamille = NumeroEnIdent(base ? base->XiSousFamille() : nullptr, ARecord.NumeroSousFamille,
                                        obligatoire, AErreur, TableConvertie());
}

bool TNetRelationModeleCoursFamille::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_MODELECOURSFAMILLE"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneReferenceSQL(AStructure, "IDENTMODELECOURS", true);
  ColonneReferenceSQL(AStructure, "IDENTSOUSFAMILLE", true);
  ClePrimaireSQL(AStructure, "PK_KAL_RELMODELECOURSFAMILLE", ident);
  return true;
}

void TNetRelationModeleCoursFamille::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                            const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_RELMODCOURSFAMMODELECOURS", "IDENTMODELECOURS", "TXiModeleCours");
  CleEtrangereSQL(AStructure, AStructures, "FK_RELMODCOURSFAMSOUSFAMILLE", "IDENTSOUSFAMILLE", "TXiSousFamille");
}

void TNetRelationModeleCoursFamille::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                       const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationModeleCoursFamille*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTMODELECOURS"))->SetValeur(e.IdentModeleCours);
  AChamps.GetItem(QStringLiteral("IDENTSOUSFAMILLE"))->SetValeur(e.IdentSousFamille);
}

// --- instanciators ---------------------------------------------------------------------

TNetXi* TInstanciateursModeleCours::TypologieCours(TNetBase* ANetBase) {
  TNetXi* descripteur =
      InstancierTableKS(ANetBase, LigneTableKS(122), {&FabriqueNetXiKS<TNetTypologieCoursAvant12_0_0>},
                        &FabriqueNetXiKS<TNetTypologieCours>, &TXiTypologieCours::Class());
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (!base) return descripteur;
  base->DeclarerGestionnaireArticlesInitiaux(TXiTypologieCours::Class(),
                                             Nouveau<TGestionnaireArticlesInitiauxTypologieCours>(base).get());
  // The typologies are read before the models; the converter runs after the models.
  TDictionnaireConvertisseurs* convertisseurs = ANetBase->Convertisseurs();
  if (convertisseurs && ANetBase->GetVersionDonnees() < TypeVersion{12, 0, 0})
    convertisseurs->AjouterConvertisseurPostTable(TReportDureeEtPresenceObligDeTypologieSurModeleCours::Nom(),
                                                  NouveauDetenu<TReportDureeEtPresenceObligDeTypologieSurModeleCours>(base),
                                                  {&TXiModeleCours::Class()});
  return descripteur;
}

TNetXi* TInstanciateursModeleCours::ModeleCours(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(131),
                           {&FabriqueNetXiKS<TNetModeleCoursAvant10_0_0>, &FabriqueNetXiKS<TNetModeleCoursAvant11_0_0>,
                            &FabriqueNetXiKS<TNetModeleCoursAvant12_0_0>},
                           &FabriqueNetXiKS<TNetModeleCours>, &TXiModeleCours::Class());
}

TNetXi* TInstanciateursModeleCours::ProtectionModeleCours(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(135), {}, &FabriqueNetXiKS<TNetProtectionModeleCours>,
                           &TXiProtectionModeleCours::Class());
}

TNetXi* TInstanciateursModeleCours::RelationModeleCoursFamille(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(145), {}, &FabriqueNetXiKS<TNetRelationModeleCoursFamille>,
                           &TXiRelationModeleCoursFamille::Class());
}

}  // namespace ks
