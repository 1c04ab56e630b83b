#include "model/stockage/NetTableKS_Cours.h"

#include <algorithm>

#include "database/resultats/ResultatsNetBase.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesNotation.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_TypologieCours.h"

namespace ks {

KS_CHAINE_RESSOURCE(NetTableKS_Cours, CoursLocal, "Cours local")
KS_CHAINE_RESSOURCE(NetTableKS_Cours, RelationCoursLocale, "Relation cours locale")
KS_CHAINE_RESSOURCE(NetTableKS_Cours, IndispoHorsGrille, "Indispo hors grille")

namespace net_table_cours {

QString StatusExportationNTC(TypeStatusExportationVelmara AStatus) {
  switch (AStatus) {
    case TypeStatusExportationVelmara::SPN_ExporterNotation: return QStringLiteral("SVM_ExporterNotation");
    case TypeStatusExportationVelmara::SPN_ExporterZOL: return QStringLiteral("SVM_ExporterZOL");
    case TypeStatusExportationVelmara::SPN_NonExporte: return QStringLiteral("SVM_NonExporte");
    case TypeStatusExportationVelmara::SPN_ExporterSeulementNotation:
      return QStringLiteral("SVM_ExporterSeulementNotation");
  }
  return {};
}

// The table of an author's kind: the user copies or the resources; nil for another kind.
TXiClientServeur_* TableModifiantNTC(TBaseXiKS* ABase, TypeGenreModifiant AGenre) {
  if (!ABase) return nullptr;
  switch (AGenre) {
    case TypeGenreModifiant::dmUtilisateur: return ABase->XiCopieUtilisateur();
    case TypeGenreModifiant::dmRessource: return ABase->XiRessource();
  }
  return nullptr;
}

TSuppressionTableMemoCoursAvant12_0_0* ConvertisseurMemosNTC(const TNetXi& ADescripteur) {
  TDictionnaireConvertisseurs* convertisseurs = ADescripteur.Convertisseurs();
  if (!convertisseurs) return nullptr;
  return dynamic_cast<TSuppressionTableMemoCoursAvant12_0_0*>(
      convertisseurs->Get(TSuppressionTableMemoCoursAvant12_0_0::Nom()));
}

// Adds the memo converter to ANetBase's dictionary (below 12.0.0, once).
void DeclarerConvertisseurMemosNTC(TNetBase* ANetBase) {
  TDictionnaireConvertisseurs* convertisseurs = ANetBase->Convertisseurs();
  if (!convertisseurs || !(ANetBase->GetVersionDonnees() < TypeVersion{12, 0, 0, 0})) return;
  if (convertisseurs->ContainsKey(TSuppressionTableMemoCoursAvant12_0_0::Nom())) return;
  convertisseurs->AjouterConvertisseur(
      TSuppressionTableMemoCoursAvant12_0_0::Nom(),
      NouveauDetenu<TSuppressionTableMemoCoursAvant12_0_0>(dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi())));
}

// An older course record in the current layout: the one weighting both
// before and after contribution, no memo text (IdentMemo kept).
template <class T>
TypeNetCours EnCoursCourantNTC(const T& AAncien, TypeEtatCours AEtat) {
  TypeNetCours e;
  e.Ident = AAncien.Ident;
  e.ParenteCours = AAncien.ParenteCours;
  e.Etat = AEtat;
  e.DomaineCours = AAncien.DomaineCours;
  e.DomainePotentiel = AAncien.DomainePotentiel;
  e.CoursMobile = AAncien.CoursMobile;
  e.Compactabilite = AAncien.Compactabilite;
  e.Fractionnement = AAncien.Fractionnement;
  e.Place = AAncien.Place;
  e.Duree = AAncien.Duree;
  e.NombreSemaines = AAncien.NombreSemaines;
  e.IdentMatiere = AAncien.IdentMatiere;
  e.IdentPonderationAvantApport = AAncien.IdentPonderation;
  e.IdentPonderationApresApport = AAncien.IdentPonderation;
  e.IdentPonderationT2 = AAncien.IdentPonderationT2;
  e.IdentTypologie = AAncien.IdentTypologie;
  e.IdentRegroupement = AAncien.IdentRegroupement;
  e.RaisonEchec = AAncien.RaisonEchec;
  e.Couleur = AAncien.Couleur;
  e.Protection = AAncien.Protection;
  e.IdentProprietaire = AAncien.IdentProprietaire;
  e.IdentMemo = AAncien.IdentMemo;
  e.EffectifCours = AAncien.EffectifCours;
  e.GenreCreateur = AAncien.GenreCreateur;
  e.IdentCreateur = AAncien.IdentCreateur;
  e.GenreDernierModifiant = AAncien.GenreDernierModifiant;
  e.IdentDernierModifiant = AAncien.IdentDernierModifiant;
  e.DateModif = AAncien.DateModif;
  e.DerniereModif = AAncien.DerniereModif;
  e.IdentSite = AAncien.IdentSite;
  e.StatusExportationVelmara = AAncien.StatusExportationVelmara;
  e.RespecterPauses = AAncien.RespecterPauses;
  e.AppelOblig = AAncien.AppelOblig;
  return e;
}

bool EtatPlaceNTC(TypeEtatCours AEtat) {
  return AEtat == TypeEtatCours::Impose || AEtat == TypeEtatCours::TjsPose || AEtat == TypeEtatCours::Pose;
}

}  // namespace net_table_cours

using namespace net_table_cours;

// --- the memo converter ----------------------------------------------------------------

bool TSuppressionTableMemoCoursAvant12_0_0::TexteMemo(uint32_t AIdentMemo, QString& ATexte) const {
  const auto it = FMemos.constFind(AIdentMemo);
  if (it == FMemos.constEnd()) return false;
  ATexte = it.value();
  return true;
}

void TSuppressionTableMemoCoursAvant12_0_0::TraiterPostLecture(Ptr<IResultat>& AErreur) {
  TXiCours* cours = FBase ? FBase->XiCours() : nullptr;
  if (!cours) return;
  for (const auto& [identCours, identMemo] : FEnAttente) {
    QString texte;
    if (!TexteMemo(identMemo, texte)) continue;  // no such memo row: the memo stays empty
    const uint32_t numero = cours->NumeroDepuisIdent(identCours);
    if (numero == 0) continue;  // the course was not kept
    try {
      TypeCours c = cours->Lire(numero);
      c.Memo = texte;
      // Only the text changes, no reference: written as reading writes rows.
      cours->MettreAJour(numero, c);
    } catch (const Exception& e) {
      AjouterErreurStockee(AErreur, Nouveau<TErreur>(e.Message()).get());
    }
  }
  FEnAttente.clear();
}

void TNetMemoCours::ConvertirLecture(const TypeNetMemoCours& AEnregistrement, TypeNetMemoCours&,
                                     Ptr<IResultat>& AErreur) {
  if (TSuppressionTableMemoCoursAvant12_0_0* memos = ConvertisseurMemosNTC(*this))
    memos->AjouterMemo(AEnregistrement.Ident, AEnregistrement.Texte);
  // No table: the row is never kept.
  if (!AErreur) AErreur = Nouveau<TErreurAbandonLectureArticle>(QString());
}

// --- courses ---------------------------------------------------------------------------

void ReplacerCoursKS(TBaseXiKS* ABase, TypeCours& ARecord) {
  // Most reads convert no grid: the time parameters are not looked for then.
  TGestionConversionGrilleHoraire* conversion = ABase ? ConversionGrille(ABase) : nullptr;
  if (!conversion) return;
  ITempsGrille* temps = ABase->ParametresTemps();
  if (!temps) return;
  const int64_t placesParJour = temps->GetPlacesParJour();
  const int64_t placesParHeure = temps->GetPlacesParHeure();
  const int32_t nonPlace = temps->GetNonPlace();
  const int64_t anciennesPlacesParHeure = conversion->PlacesParHeureAConvertir();
  const int32_t ancienneNonPlace = conversion->NonPlaceAConvertir();
  // 1. The state as read.
  const TypeEtatCours etatLu = ARecord.Etat;
  // 2. The duration in the new grid: at least 1, at most a day (a damaged
  //    stored grid leaves it as it is).
  if (anciennesPlacesParHeure > 0) {
    int64_t duree = placesParHeure * int64_t(ARecord.Duree) / anciennesPlacesParHeure;
    if (duree < 1) duree = 1;
    if (duree > placesParJour) duree = placesParJour;
    ARecord.Duree = int32_t(duree);
  }
  // 3 and 4. The place: the old non-place becomes the new one whatever the
  // course's kind and state (so that the conversion leaves it unplaced); a
  // placed course keeps its day and place in the day when they still exist.
  int32_t place = ARecord.Place;
  if (ARecord.Place == ancienneNonPlace) {
    place = nonPlace;
  } else if (EtatPlaceNTC(etatLu)) {
    int32_t nouvelle = 0;
    if (conversion->ConvertirPlace(ARecord.Place, ARecord.Duree, nouvelle)) {
      place = nouvelle;
    } else {
      if (ARecord.CoursMobile && ARecord.ParenteCours != TypeParenteCours::CoursPere) ARecord.DomaineCours = {};
      place = nonPlace;
      ARecord.Etat = TypeEtatCours::EnEchec;
    }
  }
  // 5. Where the course stood, for the conversion to place it again.
  conversion->SetInfosDeReplacement(ARecord.Ident, TypeInfosPositionCours{place, etatLu, ARecord.DomaineCours});
  // 6. The course leaves reading unplaced.
  ARecord.Place = nonPlace;
  ARecord.Etat = TypeEtatCours::APoser;
}

void LireCoursKS(TNetXiKS& ADescripteur, const TypeNetCours& AEnr, bool AAncienne, TypeCours& ARecord,
                 Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = ADescripteur.BaseXiKS();
  const TObject* convertie = ADescripteur.TableConvertie();
  const auto tolerante = TypeRegleReference::RR_Tolerante;
  ARecord = TypeCours{};
  ARecord.Ident = AEnr.Ident;
  ARecord.ParenteCours = AEnr.ParenteCours;
  ARecord.Etat = AEnr.Etat;
  ARecord.DomaineCours = AEnr.DomaineCours;
  ARecord.DomainePotentiel = AEnr.DomainePotentiel;
  ARecord.CoursMobile = AEnr.CoursMobile;
  ARecord.Compactabilite = AEnr.Compactabilite;
  ARecord.Fractionnement = AEnr.Fractionnement;
  ARecord.Place = AEnr.Place;
  ARecord.Duree = AEnr.Duree;
  ARecord.NombreSemaines = AEnr.NombreSemaines;
  ARecord.NumeroMatiere =
      IdentEnNumero(base ? base->XiMatiere() : nullptr, AEnr.IdentMatiere, tolerante, AErreur, convertie);
  TXiPonderation* ponderations = base ? base->XiPonderation() : nullptr;
  const uint32_t ponderationParDefaut = ponderations ? ponderations->NumeroPonderationParDefaut() : 0;
  const auto ponderation = [&](uint32_t AIdent) {
    return IdentEnNumero(ponderations, AIdent, TypeRegleReference::RR_ToleranteAvecDefaut, AErreur, convertie,
                         ponderationParDefaut);
  };
  ARecord.NumeroPonderationAvantApport = ponderation(AEnr.IdentPonderationAvantApport);
  ARecord.NumeroPonderationApresApport = ponderation(AEnr.IdentPonderationApresApport);
  ARecord.NumeroPonderationT2 = ponderation(AEnr.IdentPonderationT2);
  TXiTypologieCours* typologies = base ? base->XiTypologieCours() : nullptr;
  ARecord.NumeroTypologie = IdentEnNumero(typologies, AEnr.IdentTypologie, TypeRegleReference::RR_ZeroGardeSinonX,
                                          AErreur, convertie, typologies ? typologies->NumeroTypologieParDefaut() : 0);
  ARecord.NumeroRegroupement = IdentEnNumero(base ? base->XiRegroupementCours() : nullptr, AEnr.IdentRegroupement,
                                             tolerante, AErreur, convertie);
  ARecord.RaisonEchec = TypeRaisonEchec::Indetermine;  // not carried
  ARecord.Couleur = AEnr.Couleur;
  ARecord.Protection = AEnr.Protection;
  ARecord.Proprietaire = IdentEnNumero(base ? base->XiCopieUtilisateur() : nullptr, AEnr.IdentProprietaire, tolerante,
                                       AErreur, convertie);
  ARecord.EffectifCours = AEnr.EffectifCours;
  const auto modifiant = [&](TypeGenreModifiant AGenre, uint32_t AIdent) {
    TXiClientServeur_* table = TableModifiantNTC(base, AGenre);
    return TypeModifiant{AGenre, table ? IdentEnNumero(table, AIdent, tolerante, AErreur, convertie) : 0};
  };
  ARecord.Createur = modifiant(AEnr.GenreCreateur, AEnr.IdentCreateur);
  ARecord.DernierModifiant = modifiant(AEnr.GenreDernierModifiant, AEnr.IdentDernierModifiant);
  ARecord.DateModif = AEnr.DateModif;
  ARecord.DerniereModif = AEnr.DerniereModif;
  ARecord.NumeroSite = IdentEnNumero(base ? base->XiSite() : nullptr, AEnr.IdentSite,
                                     TypeRegleReference::RR_Optionnelle, AErreur, convertie);
  ARecord.Persistance = TypePersistance::epBase;
  ARecord.StatusExportationVelmara = AEnr.StatusExportationVelmara;
  ARecord.RespecterPauses = AEnr.RespecterPauses;
  ARecord.AppelOblig = AEnr.AppelOblig;
  if (!AAncienne) {
    // The current layout carries its memo; its IdentMemo is never looked up.
    ARecord.Memo = AEnr.Memo;
  } else if (AEnr.IdentMemo != 0) {
    if (TSuppressionTableMemoCoursAvant12_0_0* memos = ConvertisseurMemosNTC(ADescripteur)) {
      // A memo row read after its course is given to it once the file is read.
      if (!memos->TexteMemo(AEnr.IdentMemo, ARecord.Memo)) memos->AttendreMemo(AEnr.Ident, AEnr.IdentMemo);
    }
  }
  ReplacerCoursKS(base, ARecord);
}

void TNetCours::ConvertirLecture(const TypeNetCours& AEnr, TypeCours& ARecord, Ptr<IResultat>& AErreur) {
  LireCoursKS(*this, AEnr, false, ARecord, AErreur);
}

void TNetCoursAvant12_0_0::ConvertirLecture(const TypeNetCoursAvant12_0_0& AEnr, TypeCours& ARecord,
                                            Ptr<IResultat>& AErreur) {
  LireCoursKS(*this, EnCoursCourantNTC(AEnr, AEnr.Etat), true, ARecord, AErreur);
}

void TNetCoursAvant10_0_0::ConvertirLecture(const TypeNetCoursAvant10_0_0& AEnr, TypeCours& ARecord,
                                            Ptr<IResultat>& AErreur) {
  LireCoursKS(*this, EnCoursCourantNTC(AEnr, EtatCoursDepuisAvant10(TypeEtatCoursAvant_10_0_0(AEnr.Etat))), true,
              ARecord, AErreur);
}

void TNetCours::ConvertirEcriture(const TypeCours& ARecord, uint32_t, bool, TypeNetCours& AEnr,
                                  Ptr<IResultat>& AErreur) {
  if (ARecord.Persistance == TypePersistance::epLocale)
    throw EExceptionSerialisationArticle(Nouveau<TErreur>(NetTableKS_Cours_RS_CoursLocal()).get());
  TBaseXiKS* base = BaseXiKS();
  const TObject* convertie = TableConvertie();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  const auto optionnelle = TypeRegleReference::RR_Optionnelle;
  AEnr.Ident = ARecord.Ident;
  AEnr.ParenteCours = ARecord.ParenteCours;
  AEnr.Etat = ARecord.Etat;
  AEnr.DomaineCours = ARecord.DomaineCours;
  AEnr.DomainePotentiel = ARecord.DomainePotentiel;
  AEnr.CoursMobile = ARecord.CoursMobile;
  AEnr.Compactabilite = ARecord.Compactabilite;
  AEnr.Fractionnement = ARecord.Fractionnement;
  AEnr.Place = ARecord.Place;
  AEnr.Duree = ARecord.Duree;
  AEnr.NombreSemaines = ARecord.NombreSemaines;
  AEnr.IdentMatiere =
      NumeroEnIdent(base ? base->XiMatiere() : nullptr, ARecord.NumeroMatiere, obligatoire, AErreur, convertie);
  TXiPonderation* ponderations = base ? base->XiPonderation() : nullptr;
  AEnr.IdentPonderationAvantApport =
      NumeroEnIdent(ponderations, ARecord.NumeroPonderationAvantApport, obligatoire, AErreur, convertie);
  AEnr.IdentPonderationApresApport =
      NumeroEnIdent(ponderations, ARecord.NumeroPonderationApresApport, obligatoire, AErreur, convertie);
  AEnr.IdentPonderationT2 = NumeroEnIdent(ponderations, ARecord.NumeroPonderationT2, obligatoire, AErreur, convertie);
  AEnr.IdentTypologie = NumeroEnIdent(base ? base->XiTypologieCours() : nullptr, ARecord.NumeroTypologie, optionnelle,
                                      AErreur, convertie);
  AEnr.IdentRegroupement = NumeroEnIdent(base ? base->XiRegroupementCours() : nullptr, ARecord.NumeroRegroupement,
                                         optionnelle, AErreur, convertie);
  AEnr.RaisonEchec = TypeRaisonEchec::Indetermine;  // not carried
  AEnr.Couleur = ARecord.Couleur;
  AEnr.Protection = ARecord.Protection;
  AEnr.IdentProprietaire = NumeroEnIdent(base ? base->XiCopieUtilisateur() : nullptr, ARecord.Proprietaire,
                                         optionnelle, AErreur, convertie);
  AEnr.IdentMemo = 0;
  AEnr.EffectifCours = ARecord.EffectifCours;
  // An author may be 0 (a lost one is set to 0 rather than the course
  // deleted): 0 is written as 0, so that such a course is not lost.
  const auto modifiant = [&](const TypeModifiant& AModifiant) {
    TXiClientServeur_* table = TableModifiantNTC(base, AModifiant.Genre);
    return table ? NumeroEnIdent(table, AModifiant.Numero, optionnelle, AErreur, convertie) : 0;
  };
  AEnr.GenreCreateur = ARecord.Createur.Genre;
  AEnr.IdentCreateur = modifiant(ARecord.Createur);
  AEnr.GenreDernierModifiant = ARecord.DernierModifiant.Genre;
  AEnr.IdentDernierModifiant = modifiant(ARecord.DernierModifiant);
  AEnr.DateModif = ARecord.DateModif;
  AEnr.DerniereModif = ARecord.DerniereModif;
  AEnr.IdentSite =
      NumeroEnIdent(base ? base->XiSite() : nullptr, ARecord.NumeroSite, optionnelle, AErreur, convertie);
  AEnr.StatusExportationVelmara = ARecord.StatusExportationVelmara;
  AEnr.RespecterPauses = ARecord.RespecterPauses;
  AEnr.AppelOblig = ARecord.AppelOblig;
  AEnr.Memo = ARecord.Memo;
}

bool TNetCours::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_COURS"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneTexteSQL(AStructure, "PARENTECOURS", 50);
  ColonneTexteSQL(AStructure, "ETAT", 50);
  AStructure.AjouterChamp(std::make_unique<TStructureChampDomaine>(QStringLiteral("DOMAINECOURS")));
  AStructure.AjouterChamp(std::make_unique<TStructureChampDomaine>(QStringLiteral("DOMAINEPOTENTIEL")));
  AStructure.AjouterChamp(std::make_unique<TStructureChampBoolean>(QStringLiteral("COURSMOBILE")));
  ColonneTexteSQL(AStructure, "COMPACTABILITE", 255);
  ColonneTexteSQL(AStructure, "FRACTIONNEMENT", 50);
  ColonneEntierSQL(AStructure, "PLACE");
  ColonneEntierSQL(AStructure, "DUREE");
  ColonneEntierSQL(AStructure, "NOMBRESEMAINES");
  ColonneReferenceSQL(AStructure, "IDENTMATIERE", true);
  ColonneReferenceSQL(AStructure, "IDENTPONDERATIONAVANTAPPORT", true);
  ColonneReferenceSQL(AStructure, "IDENTPONDERATIONAPRESAPPORT", true);
  ColonneReferenceSQL(AStructure, "IDENTPONDERATIONT2", true);
  ColonneReferenceSQL(AStructure, "IDENTTYPOLOGIE", true);
  ColonneReferenceSQL(AStructure, "IDENTREGROUPEMENT", false);
  ColonneTexteSQL(AStructure, "RAISONECHEC", 50);
  AStructure.AjouterChamp(std::make_unique<TStructureChampCouleur>(QStringLiteral("COULEUR")));
  ColonneTexteSQL(AStructure, "PROTECTION", 50);
  ColonneReferenceSQL(AStructure, "IDENTPROPRIETAIRE", false);
  ColonneTexteSQL(AStructure, "MEMO", 255);
  AStructure.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("EFFECTIFCOURS")));
  ColonneTexteSQL(AStructure, "GENRECREATEUR", 50);
  // The creator's Ident after the last modifier's kind: each column is filled by its name.
  ColonneReferenceSQL(AStructure, "IDENTDERNIERMODIFIANT", false);
  ColonneTexteSQL(AStructure, "GENREDERNIERMODIFIANT", 50);
  ColonneReferenceSQL(AStructure, "IDENTCREATEUR", false);
  AStructure.AjouterChamp(std::make_unique<TStructureChampDate>(QStringLiteral("DATEMODIF")));
  AStructure.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("DERNIEREMODIF")));
  ColonneReferenceSQL(AStructure, "IDENTSITE", false);
  ColonneTexteSQL(AStructure, "STATUSEXPORTATIONVELMARA", 50);
  AStructure.AjouterChamp(std::make_unique<TStructureChampBoolean>(QStringLiteral("RESPECTERPAUSES")));
  AStructure.AjouterChamp(std::make_unique<TStructureChampBoolean>(QStringLiteral("APPELOBLIG")));
  ClePrimaireSQL(AStructure, "PK_KAL_COURS", ident);
  return true;
}

void TNetCours::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                       const QHash<QString, TStructureTable*>& AStructures) {
  static const char* const cles[][3] = {
      {"FK_COURSMATIERE", "IDENTMATIERE", "TXiMatiere"},
      {"FK_COURSPONDERATIONAVANTAPPORT", "IDENTPONDERATIONAVANTAPPORT", "TXiPonderation"},
      {"FK_COURSPONDERATIONAPRESAPPORT", "IDENTPONDERATIONAPRESAPPORT", "TXiPonderation"},
      {"FK_COURSPONDERATIONT2", "IDENTPONDERATIONT2", "TXiPonderation"},
      {"FK_COURSTYPOLOGIE", "IDENTTYPOLOGIE", "TXiTypologieCours"},
      {"FK_COURSREGROUPEMENT", "IDENTREGROUPEMENT", "TXiRegroupementCours"},
      {"FK_COURSSITE", "IDENTSITE", "TXiSite"},
      {"FK_COURSPROPRIETAIRE", "IDENTPROPRIETAIRE", "TXiCopieUtilisateur"},
  };
  for (const auto& cle : cles) CleEtrangereSQL(AStructure, AStructures, cle[0], cle[1], cle[2]);
}

void TNetCours::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetCours*>(AEnregistrement);
  const auto champ = [&AChamps](const char* ANom) { return AChamps.GetItem(QString::fromLatin1(ANom)); };
  champ("IDENT")->SetValeur(e.Ident);
  champ("PARENTECOURS")->SetValeur(ParenteCoursEnChaine(e.ParenteCours));
  champ("ETAT")->SetValeur(EtatCoursEnChaine(e.Etat));
  champ("DOMAINECOURS")->SetValeur(e.DomaineCours);
  champ("DOMAINEPOTENTIEL")->SetValeur(e.DomainePotentiel);
  champ("COURSMOBILE")->SetValeur(bool(e.CoursMobile));
  champ("COMPACTABILITE")->SetValeur(EnsembleGenresCompactabiliteEnChaine(e.Compactabilite));
  champ("FRACTIONNEMENT")->SetValeur(GenreFractionnementEnChaine(e.Fractionnement));
  champ("PLACE")->SetValeur(e.Place);
  champ("DUREE")->SetValeur(e.Duree);
  champ("NOMBRESEMAINES")->SetValeur(e.NombreSemaines);
  champ("IDENTMATIERE")->SetValeur(e.IdentMatiere);
  champ("IDENTPONDERATIONAVANTAPPORT")->SetValeur(e.IdentPonderationAvantApport);
  champ("IDENTPONDERATIONAPRESAPPORT")->SetValeur(e.IdentPonderationApresApport);
  champ("IDENTPONDERATIONT2")->SetValeur(e.IdentPonderationT2);
  champ("IDENTTYPOLOGIE")->SetValeur(e.IdentTypologie);
  champ("IDENTREGROUPEMENT")->SetValeur(e.IdentRegroupement);
  champ("RAISONECHEC")->SetValeur(RaisonEchecEnChaine(e.RaisonEchec));
  champ("COULEUR")->SetValeur(int32_t(e.Couleur));
  champ("PROTECTION")->SetValeur(IdentifiantEnum(e.Protection));
  champ("IDENTPROPRIETAIRE")->SetValeur(e.IdentProprietaire);
  champ("MEMO")->SetValeur(e.Memo);
  champ("EFFECTIFCOURS")->SetValeur(e.EffectifCours);
  champ("GENRECREATEUR")->SetValeur(GenreModifiantEnChaine(e.GenreCreateur));
  champ("IDENTCREATEUR")->SetValeur(e.IdentCreateur);
  champ("GENREDERNIERMODIFIANT")->SetValeur(GenreModifiantEnChaine(e.GenreDernierModifiant));
  champ("IDENTDERNIERMODIFIANT")->SetValeur(e.IdentDernierModifiant);
  champ("DATEMODIF")->SetValeur(double(e.DateModif));
  champ("DERNIEREMODIF")->SetValeur(e.DerniereModif);
  champ("IDENTSITE")->SetValeur(e.IdentSite);
  champ("STATUSEXPORTATIONVELMARA")->SetValeur(StatusExportationNTC(e.StatusExportationVelmara));
  champ("RESPECTERPAUSES")->SetValeur(bool(e.RespecterPauses));
  champ("APPELOBLIG")->SetValeur(bool(e.AppelOblig));
}

// --- participations --------------------------------------------------------------------

void TNetRelationCours::ConvertirLecture(const TypeNetRelationCours& AEnr, TypeRelationCours& ARecord,
                                         Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroRessource =
      IdentEnNumero(base ? base->XiRessource() : nullptr, AEnr.IdentRessource, obligatoire, AErreur, TableConvertie());
  ARecord.NumeroCours =
      IdentEnNumero(base ? base->XiCours() : nullptr, AEnr.IdentCours, obligatoire, AErreur, TableConvertie());
  ARecord.NumeroOrdre = AEnr.NumeroOrdre;
  ARecord.DomaineRelation = AEnr.DomaineRelation;
  ARecord.Persistance = TypePersistance::epBase;
}

void TNetRelationCoursAvant12_0_0::ConvertirLecture(const TypeNetRelationCoursAvant12_0_0& AEnr,
                                                    TypeRelationCours& ARecord, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroRessource =
      IdentEnNumero(base ? base->XiRessource() : nullptr, AEnr.IdentRessource, obligatoire, AErreur, TableConvertie());
  TXiRelationCours* relations = base ? base->XiRelationCours() : nullptr;
  ARecord.NumeroCours =
      IdentEnNumero(base ? base->XiCours() : nullptr, AEnr.IdentCours, obligatoire, AErreur, TableConvertie());
  // The rows are read in stored order: repeated participations get 1, 2, 3...
  ARecord.NumeroOrdre =
      1 + (relations ? relations->NombreParCoursEtRessource(ARecord.NumeroCours, ARecord.NumeroRessource) : 0);
  ARecord.DomaineRelation = AEnr.DomaineRelation;
  ARecord.Persistance = TypePersistance::epBase;
}

void TNetRelationCours::ConvertirEcriture(const TypeRelationCours& ARecord, uint32_t, bool,
                                          TypeNetRelationCours& AEnr, Ptr<IResultat>& AErreur) {
  if (ARecord.Persistance == TypePersistance::epLocale)
    throw EExceptionSerialisationArticle(Nouveau<TErreur>(NetTableKS_Cours_RS_RelationCoursLocale()).get());
  TBaseXiKS* base = BaseXiKS();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentRessource = NumeroEnIdent(base ? base->XiRessource() : nullptr, ARecord.NumeroRessource, obligatoire,
                                      AErreur, TableConvertie());
  AEnr.IdentCours =
      NumeroEnIdent(base ? base->XiCours() : nullptr, ARecord.NumeroCours, obligatoire, AErreur, TableConvertie());
  AEnr.NumeroOrdre = ARecord.NumeroOrdre;
  AEnr.DomaineRelation = ARecord.DomaineRelation;
}

bool TNetRelationCours::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_COURS"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneReferenceSQL(AStructure, "IDENTRESSOURCE", true);
  ColonneReferenceSQL(AStructure, "IDENTCOURS", true);
  AStructure.AjouterChamp(std::make_unique<TStructureChampDomaine>(QStringLiteral("DOMAINERELATION")));
  ColonneEntierSQL(AStructure, "NUMEROORDRE");
  ClePrimaireSQL(AStructure, "PK_KAL_REL_COURS", ident);
  return true;
}

void TNetRelationCours::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                               const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_COURSRESSOURCE", "IDENTRESSOURCE", "TXiRessource");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_COURSCOURS", "IDENTCOURS", "TXiCours");
}

void TNetRelationCours::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationCours*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTRESSOURCE"))->SetValeur(e.IdentRessource);
  AChamps.GetItem(QStringLiteral("IDENTCOURS"))->SetValeur(e.IdentCours);
  AChamps.GetItem(QStringLiteral("DOMAINERELATION"))->SetValeur(e.DomaineRelation);
  AChamps.GetItem(QStringLiteral("NUMEROORDRE"))->SetValeur(e.NumeroOrdre);
}

// --- kinship ---------------------------------------------------------------------------

void TNetRelationParenteCours::ConvertirLecture(const TypeNetRelationParenteCours& AEnr,
                                                TypeRelationParenteCours& ARecord, Ptr<IResultat>& AErreur) {
  TXiCours* cours = BaseXiKS() ? BaseXiKS()->XiCours() : nullptr;
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroCoursPere = IdentEnNumero(cours, AEnr.IdentCoursPere, obligatoire, AErreur, TableConvertie());
  ARecord.NumeroCoursFils = IdentEnNumero(cours, AEnr.IdentCoursFils, obligatoire, AErreur, TableConvertie());
}

void TNetRelationParenteCours::ConvertirEcriture(const TypeRelationParenteCours& ARecord, uint32_t, bool,
                                                 TypeNetRelationParenteCours& AEnr, Ptr<IResultat>& AErreur) {
  TXiCours* cours = BaseXiKS() ? BaseXiKS()->XiCours() : nullptr;
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentCoursPere = NumeroEnIdent(cours, ARecord.NumeroCoursPere, obligatoire, AErreur, TableConvertie());
  AEnr.IdentCoursFils = NumeroEnIdent(cours, ARecord.NumeroCoursFils, obligatoire, AErreur, TableConvertie());
}

bool TNetRelationParenteCours::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_PARENTECOURS"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneReferenceSQL(AStructure, "IDENTCOURSPERE", true);
  TStructureChamp* fils = ColonneReferenceSQL(AStructure, "IDENTCOURSFILS", true);
  ClePrimaireSQL(AStructure, "PK_KAL_REL_PARENTECOURS", ident);
  // A course has at most one father.
  AStructure.AjouterIndex(std::make_unique<TStructureIndex>(QStringLiteral("IX_KAL_REL_PARENTECOURS"),
                                                            std::initializer_list<TStructureChamp*>{fils}, true));
  return true;
}

void TNetRelationParenteCours::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                      const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_RELPARENTECOURSCOURSPERE", "IDENTCOURSPERE", "TXiCours");
  CleEtrangereSQL(AStructure, AStructures, "FK_RELPARENTECOURSCOURSFILS", "IDENTCOURSFILS", "TXiCours");
}

void TNetRelationParenteCours::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationParenteCours*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTCOURSPERE"))->SetValeur(e.IdentCoursPere);
  AChamps.GetItem(QStringLiteral("IDENTCOURSFILS"))->SetValeur(e.IdentCoursFils);
}

// --- groupings -------------------------------------------------------------------------

void TNetRegroupementCours::ConvertirLecture(const TypeNetRegroupementCours& AEnr, TypeRegroupementCours& ARecord,
                                             Ptr<IResultat>&) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Nom = AEnr.Nom;
}

void TNetRegroupementCoursAvant11_0_0::ConvertirLecture(const TypeNetRegroupementCoursAvant11_0_0& AEnr,
                                                        TypeRegroupementCours& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  try {
    ARecord.Nom = ChaineCourteEnChaine(AEnr.Nom);
  } catch (const Exception& e) {
    // A damaged short string: the row is kept without its name, the error reported.
    AjouterErreurStockee(AErreur, Nouveau<TErreur>(e.Message()).get());
  }
}

void TNetRegroupementCours::ConvertirEcriture(const TypeRegroupementCours& ARecord, uint32_t, bool,
                                              TypeNetRegroupementCours& AEnr, Ptr<IResultat>&) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Nom = ARecord.Nom;
}

bool TNetRegroupementCours::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REGROUPEMENTCOURS"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* nom = ColonneTexteSQL(AStructure, "NOM", 8, true);
  ClePrimaireSQL(AStructure, "PK_KAL_REGROUPEMENTCOURS", ident);
  AStructure.AjouterIndex(std::make_unique<TStructureIndex>(QStringLiteral("IX_KAL_REGROUPEMENTCOURS"),
                                                            std::initializer_list<TStructureChamp*>{nom}, true));
  return true;
}

void TNetRegroupementCours::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRegroupementCours*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("NOM"))->SetValeur(e.Nom);
}

// --- curriculum links ------------------------------------------------------------------

void TNetRelationCoursCursus::ConvertirLecture(const TypeNetRelationCoursCursus& AEnr,
                                               TypeRelationCoursCursus& ARecord, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroCours =
      IdentEnNumero(base ? base->XiCours() : nullptr, AEnr.IdentCours, obligatoire, AErreur, TableConvertie());
  ARecord.NumeroCursus =
      IdentEnNumero(base ? base->XiCursus() : nullptr, AEnr.IdentCursus, obligatoire, AErreur, TableConvertie());
  ARecord.NumeroModule = IdentEnNumero(base ? base->XiModule() : nullptr, AEnr.IdentModule,
                                       TypeRegleReference::RR_Optionnelle, AErreur, TableConvertie());
}

void TNetRelationCoursCursusAvant11_0_0::ConvertirLecture(const TypeNetRelationCoursCursusAvant11_0_0& AEnr,
                                                          TypeRelationCoursCursus& ARecord, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroCours =
      IdentEnNumero(base ? base->XiCours() : nullptr, AEnr.IdentCours, obligatoire, AErreur, TableConvertie());
  ARecord.NumeroCursus =
      IdentEnNumero(base ? base->XiCursus() : nullptr, AEnr.IdentCursus, obligatoire, AErreur, TableConvertie());
  ARecord.NumeroModule = 0;
  // The module: the greatest of the curriculum's modules that carry the course's subject.
  if (!base || ARecord.NumeroCours == 0 || ARecord.NumeroCursus == 0 || !base->Requetes().Cursus) return;
  const uint32_t matiere = base->XiCours()->Lire(ARecord.NumeroCours).NumeroMatiere;
  const TCardinalDynArray modules = base->Requetes().Cursus->ListeModulesDeCursusAvecMatiere(ARecord.NumeroCursus,
                                                                                             matiere);
  if (!modules.empty()) ARecord.NumeroModule = *std::max_element(modules.begin(), modules.end());
}

void TNetRelationCoursCursus::ConvertirEcriture(const TypeRelationCoursCursus& ARecord, uint32_t, bool,
                                                TypeNetRelationCoursCursus& AEnr, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentCours =
      NumeroEnIdent(base ? base->XiCours() : nullptr, ARecord.NumeroCours, obligatoire, AErreur, TableConvertie());
  AEnr.IdentCursus =
      NumeroEnIdent(base ? base->XiCursus() : nullptr, ARecord.NumeroCursus, obligatoire, AErreur, TableConvertie());
  AEnr.IdentModule = NumeroEnIdent(base ? base->XiModule() : nullptr, ARecord.NumeroModule,
                                   TypeRegleReference::RR_Optionnelle, AErreur, TableConvertie());
}

bool TNetRelationCoursCursus::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_COURSCURSUS"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* cours = ColonneReferenceSQL(AStructure, "IDENTCOURS", true);
  TStructureChamp* cursus = ColonneReferenceSQL(AStructure, "IDENTCURSUS", true);
  ColonneReferenceSQL(AStructure, "IDENTMODULE", false);
  ClePrimaireSQL(AStructure, "PK_KAL_REL_COURSCURSUS", ident);
  AStructure.AjouterIndex(std::make_unique<TStructureIndex>(
      QStringLiteral("IX_KAL_REL_COURSCURSUS"), std::initializer_list<TStructureChamp*>{cours, cursus}, true));
  return true;
}

void TNetRelationCoursCursus::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                     const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_COURSCURSUSCOURS", "IDENTCOURS", "TXiCours");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_COURSCURSUSCURSUS", "IDENTCURSUS", "TXiCursus");
}

void TNetRelationCoursCursus::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationCoursCursus*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTCOURS"))->SetValeur(e.IdentCours);
  AChamps.GetItem(QStringLiteral("IDENTCURSUS"))->SetValeur(e.IdentCursus);
  AChamps.GetItem(QStringLiteral("IDENTMODULE"))->SetValeur(e.IdentModule);
}

// --- unavailabilities ------------------------------------------------------------------

void TNetDisponibiliteCours::ConvertirLecture(const TypeNetDisponibilite& AEnr, TypeDisponibiliteCours& ARecord,
                                              Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  ARecord.Ident = AEnr.Ident;
  ARecord.Genre = AEnr.Genre;
  ARecord.NumeroCours = IdentEnNumero(base ? base->XiCours() : nullptr, uint32_t(AEnr.IdentArticle),
                                      TypeRegleReference::RR_Obligatoire, AErreur, TableConvertie());
  ARecord.PlaceDebut = AEnr.PlaceDebut;
  ARecord.PlaceFin = AEnr.PlaceFin;
  ARecord.DomaineDisponibilite = AEnr.DomaineDisponibilite;
  ARecord.Persistance = TypePersistance::epBase;
  if (TGestionConversionGrilleHoraire* conversion = base ? ConversionGrille(base) : nullptr) {
    // What no longer fits the new grid is dropped; the course's other rows are read.
    if (!conversion->ConvertirPlaceDebutEtPlaceFin(ARecord.PlaceDebut, ARecord.PlaceFin))
      AErreur = Nouveau<TErreurAbandonLectureArticle>(NetTableKS_Cours_RS_IndispoHorsGrille());
  }
}

void TNetDisponibiliteCours::ConvertirEcriture(const TypeDisponibiliteCours& ARecord, uint32_t, bool,
                                               TypeNetDisponibilite& AEnr, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentArticle = int32_t(NumeroEnIdent(base ? base->XiCours() : nullptr, ARecord.NumeroCours,
                                            TypeRegleReference::RR_Obligatoire, AErreur, TableConvertie()));
  AEnr.Genre = ARecord.Genre;
  AEnr.PlaceDebut = ARecord.PlaceDebut;
  AEnr.PlaceFin = ARecord.PlaceFin;
  AEnr.DomaineDisponibilite = ARecord.DomaineDisponibilite;
}

bool TNetDisponibiliteCours::DeclarerStructureSQL(TStructureTable& AStructure) {
  DeclarerDisponibiliteSQL(AStructure, "KAL_DISPONIBILITECOURS", "PK_KAL_DISPONIBILITECOURS");
  return true;
}

void TNetDisponibiliteCours::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                    const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_DISPONIBILITECOURSCOURS", "IDENTARTICLE", "TXiCours");
}

void TNetDisponibiliteCours::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  RemplirDisponibiliteSQL(AChamps, *static_cast<const TypeNetDisponibilite*>(AEnregistrement));
}

// --- protections -----------------------------------------------------------------------

void TNetProtectionCours::ConvertirLecture(const TypeNetProtectionCours& AEnr, TypeProtectionCours& ARecord,
                                           Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroCours = IdentEnNumero(base ? base->XiCours() : nullptr, AEnr.IdentCours,
                                      TypeRegleReference::RR_Obligatoire, AErreur, TableConvertie());
  NetAdministreEnAdministre(base, AEnr.NetAdministre, ARecord.Administre, AErreur);
}

void TNetProtectionCours::ConvertirEcriture(const TypeProtectionCours& ARecord, uint32_t, bool,
                                            TypeNetProtectionCours& AEnr, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentCours = NumeroEnIdent(base ? base->XiCours() : nullptr, ARecord.NumeroCours,
                                  TypeRegleReference::RR_Obligatoire, AErreur, TableConvertie());
  AdministreEnNetAdministre(base, ARecord.Administre, AEnr.NetAdministre, AErreur);
}

bool TNetProtectionCours::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_PROTECTIONCOURS"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneReferenceSQL(AStructure, "IDENTCOURS", true);
  ColonneTexteSQL(AStructure, "GENREADMINISTRE", 25, true);
  ColonneReferenceSQL(AStructure, "IDENTUTILISATEUR", false);
  ColonneReferenceSQL(AStructure, "IDENTGROUPE", false);
  ClePrimaireSQL(AStructure, "PK_KAL_PROTECTIONCOURS", ident);
  return true;
}

void TNetProtectionCours::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                 const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_PROTECTIONCOURS_COURS", "IDENTCOURS", "TXiCours");
  CleEtrangereSQL(AStructure, AStructures, "FK_PROTECTIONCOURS_USER", "IDENTUTILISATEUR", "TXiCopieUtilisateur");
  CleEtrangereSQL(AStructure, AStructures, "FK_PROTECTIONCOURS_GRPUSER", "IDENTGROUPE", "TXiCopieGroupeUtilisateur");
}

void TNetProtectionCours::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetProtectionCours*>(AEnregistrement);
  const bool utilisateur = e.NetAdministre.Genre == TypeGenreAdministre::User;
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTCOURS"))->SetValeur(e.IdentCours);
  AChamps.GetItem(QStringLiteral("GENREADMINISTRE"))->SetValeur(GenreAdministreEnChaine(e.NetAdministre.Genre));
  // The Ident in the column of its kind, the other left empty.
  AChamps.GetItem(QStringLiteral("IDENTUTILISATEUR"))->SetValeur(utilisateur ? e.NetAdministre.IdentAdministre : 0u);
  AChamps.GetItem(QStringLiteral("IDENTGROUPE"))
      ->SetValeur(e.NetAdministre.Genre == TypeGenreAdministre::Grp ? e.NetAdministre.IdentAdministre : 0u);
}

// --- instanciators ---------------------------------------------------------------------

TNetXi* TInstanciateursCours::Cours(TNetBase* ANetBase) {
  TNetXi* descripteur = InstancierTableKS(
      ANetBase, LigneTableKS(124), {&FabriqueNetXiKS<TNetCoursAvant10_0_0>, &FabriqueNetXiKS<TNetCoursAvant12_0_0>},
      &FabriqueNetXiKS<TNetCours>, &TXiCours::Class());
  DeclarerConvertisseurMemosNTC(ANetBase);
  return descripteur;
}

TNetXi* TInstanciateursCours::MemoCours(TNetBase* ANetBase) {
  TNetXi* descripteur = InstancierTableKS(ANetBase, LigneTableKS(152), {}, &FabriqueNetXiKS<TNetMemoCours>, nullptr);
  if (descripteur) DeclarerConvertisseurMemosNTC(ANetBase);
  return descripteur;
}

TNetXi* TInstanciateursCours::RelationCours(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(137), {&FabriqueNetXiKS<TNetRelationCoursAvant12_0_0>},
                           &FabriqueNetXiKS<TNetRelationCours>, &TXiRelationCours::Class());
}

TNetXi* TInstanciateursCours::RelationParenteCours(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(125), {}, &FabriqueNetXiKS<TNetRelationParenteCours>,
                           &TXiRelationParenteCours::Class());
}

TNetXi* TInstanciateursCours::RegroupementCours(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(52), {&FabriqueNetXiKS<TNetRegroupementCoursAvant11_0_0>},
                           &FabriqueNetXiKS<TNetRegroupementCours>, &TXiRegroupementCours::Class());
}

TNetXi* TInstanciateursCours::RelationCoursCursus(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(138), {&FabriqueNetXiKS<TNetRelationCoursCursusAvant11_0_0>},
                           &FabriqueNetXiKS<TNetRelationCoursCursus>, &TXiRelationCoursCursus::Class());
}

TNetXi* TInstanciateursCours::DisponibiliteCours(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(130), {}, &FabriqueNetXiKS<TNetDisponibiliteCours>,
                           &TXiDisponibiliteCours::Class());
}

TNetXi* TInstanciateursCours::ProtectionCours(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(134), {}, &FabriqueNetXiKS<TNetProtectionCours>,
                           &TXiProtectionCours::Class());
}

}  // namespace ks
