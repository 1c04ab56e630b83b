/*
 * Fills composite export fields: for a list of record numbers it reads each row and appends one
 * text per sub-field to that sub-field's list. The SetValeursPourLeCours overrides gather the
 * numbers linked to a course and SetPromoEleve those linked to a student; both hand them to
 * SetValeurs, which stores the count, empties the lists and refills them. Values are addressed by
 * base name plus suffix, and those without a matching sub-field are dropped, so the filling code
 * need not know which ones were chosen. The display options and flags are read during filling and
 * must be set beforehand.
 */
#include "importexport/product/ChampsExportRessources.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/text/RoutinesTexte.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

namespace {

using C = TypeChampsRessource;
using G = TypeGenreRessource;
using P = TypeParametreAffichage;

const QString cSeparateur = QStringLiteral(" - ");

// A member of the set: its label text and its sub-field's base name.
struct TypeSousChampRessource {
  C Membre;
  const char* Libelle;
  const char* Nom;
};
// The order of this table, not that of the set, decides the order of the sub-fields. The third
// column holds the base names the filling methods pass to Ajouter, so a name changed here must
// change there and in the view rows below. "NOM" appears twice, for tresNom and tresLibelle, and
// CreerSousChamps keeps the two apart.
constexpr TypeSousChampRessource cSousChamps[] = {
    {C::tresCivilite, "CIVILITE", "Civ"},      {C::tresNom, "NOM", "NOM"},
    {C::tresNomObjet, "NOMCHOSE", "NOMO"},     {C::tresLibelle, "LIBELLE", "NOM"},
    {C::tresPrenom, "PRENOM", "PRENOM"},       {C::tresNomParamListe, "NOMPERSO", "NomPerso"},
    {C::tresCouleur, "COULEUR", "Couleur"},    {C::tresUID, "UID", "UID"},
    {C::tresCAS, "ID_CAS", "CAS"},             {C::tresCode, "CODE", "Code"},
    {C::tresDDN, "DATEDENAIS", "DDN"},         {C::tresNoNat, "NUMERONATI", "NoNat"},
};

// With tresNom, tresNomObjet and tresCode and the suffix "_ENS", the result is "NOM_ENS" and
// "Code_ENS", labelled "NOM_ENS" and "CODE_ENS"; the object's name gives way to the name.
TSousChampsImportExport CreerSousChamps(const TypeEnsembleChampsRessource& AChamps, const QString& ASuffixe) {
  TSousChampsImportExport sousChamps;
  for (const TypeSousChampRessource& s : cSousChamps) {
    if (!AChamps.Contient(s.Membre)) continue;
    // One name sub-field: the name, else the object's name, else the label.
    if (s.Membre == C::tresNomObjet && AChamps.Contient(C::tresNom)) continue;
    // Beside tresNom this would create a second sub-field of the same name, and SousChampDe, which
    // returns the first match, would never reach it.
    if (s.Membre == C::tresLibelle && (AChamps.Contient(C::tresNom) || AChamps.Contient(C::tresNomObjet))) continue;
    sousChamps.push_back(std::make_unique<TChampExportListeComplexe>(QString::fromLatin1(s.Nom) + ASuffixe,
                                                                     QString::fromLatin1(s.Libelle) + ASuffixe, false));
  }
  return sousChamps;
}

TypeParametresAffichage Options(std::initializer_list<P> AOptions) { return TypeParametresAffichage(AOptions); }
// Takes the set by value, so the caller's set is untouched, and ASi allows an option to depend on
// a condition within a single expression.
TypeParametresAffichage Plus(TypeParametresAffichage AOptions, P AOption, bool ASi = true) {
  if (ASi) AOptions.Inclure(AOption);
  return AOptions;
}

// The unsigned cast writes a colour whose top bit is set as a large positive decimal number
// instead of a negative one.
QString Couleur(TColor ACouleur) { return QString::number(uint32_t(ACouleur)); }

// The view rows a resource's sub-fields offer.
const TypeViewImportExportChamp cVuesRessource[] = {
    {"Civ", "Civilité", 25},
    {"NOM", "Nom", 255},
    {"NOMO", "Nom", 255},
    {"PRENOM", "Prénom", 255},
    {"Couleur", "Couleur", 8},
    {"NomPerso", "Nom personnalisé", 255},
    {"UID", "UID-Identifiant", 30},
    {"CAS", "Identifiant CAS", 30},
    {"Code", "Code", 30},
    {"DDN", "Né(e) le", 30},
    {"NoNat", "Numéro d'ordre", 16},
    {"DtDeb", "Date d'entrée", 10},
    {"DtFin", "Date de sortie", 10},
};
// These rows name the five values that TChampExportMatieres::SetValeurs fills; civility, first
// name and dates have no source in a subject.
const TypeViewImportExportChamp cVuesMatiere[] = {
    {"NOM", "Libellé", 255},
    {"UID", "UID-Identifiant", 30},
    {"Couleur", "Couleur", 8},
    {"NomPerso", "Nom personnalisé", 255},
    {"Code", "Code", 30},
};

}  // namespace

// --- the base -------------------------------------------------------------------------

TChampExportRessources::TChampExportRessources(const QString& ANom, const TypeEnsembleChampsRessource& AChamps,
                                               const QString& ASuffixe)
    : TChampExportInteger(ANom, ANom, false, CreerSousChamps(AChamps, ASuffixe)), FSuffixe(ASuffixe) {}

// The cast passes over sub-fields that are not complex lists, which do not take this setting here.
void TChampExportRessources::SetUneValeurparLigne(bool AAvecUneValeurParLigne) {
  for (int32_t i = 0; i < NbSousChamps(); ++i)
    if (auto* liste = dynamic_cast<TChampExportListeComplexe*>(SousChamp(i)))
      liste->SetAvecUneValeurParLigne(AAvecUneValeurParLigne);
}

void TChampExportRessources::Effacer() {
  for (int32_t i = 0; i < NbSousChamps(); ++i) SousChamp(i)->InitialiserValeur();
}

// The comparison is exact and case-sensitive: "NOM" with the suffix "_ENS" finds "NOM_ENS" only. A
// sub-field of that name that is not a list also gives null.
TChampExportListe* TChampExportRessources::SousChampDe(const QString& ANom) const {
  const QString nom = ANom + FSuffixe;
  for (int32_t i = 0; i < NbSousChamps(); ++i)
    if (SousChamp(i)->Nom() == nom) return dynamic_cast<TChampExportListe*>(SousChamp(i));
  return nullptr;
}

// A missing sub-field is the normal case of a value that was not chosen, so the value is dropped
// without any error.
void TChampExportRessources::Ajouter(const QString& ANom, const QString& AValeur) {
  if (TChampExportListe* liste = SousChampDe(ANom)) liste->Val().Append(AValeur);
}

QString TChampExportRessources::GetPathUnSousChamp(const QString& ANom) const {
  const TChampExportListe* sousChamp = SousChampDe(ANom);
  return sousChamp ? sousChamp->GetPath() : QString();
}

QStringList TChampExportRessources::ListePathSousChampSelonAffichage() const {
  QStringList chemins;
  if (const QString chemin = GetPathUnSousChamp(QStringLiteral("NomPerso")); !chemin.isEmpty()) chemins << chemin;
  // Only options given through SetFormat count here. The defaults of FormatPersoRessource are not
  // consulted, so without SetFormat the colour path is left out.
  if (FFormatPerso.Contient(P::PAI_Couleur))
    if (const QString chemin = GetPathUnSousChamp(QStringLiteral("Couleur")); !chemin.isEmpty()) chemins << chemin;
  return chemins;
}

// Goes through the virtual SetValeurs, so subject and student fields read their own tables. The
// count becomes 1 even when ANumero has no row.
void TChampExportRessources::SetUneValeur(TBaseXiKS& AXiBase, uint32_t ANumero) {
  const uint32_t numeros[] = {ANumero};
  SetValeurs(AXiBase, numeros);
}

// The overrides call this first, so that a course without matching records does not keep the texts
// of the course handled before it.
void TChampExportRessources::SetValeursPourLeCours(TBaseXiKS&, uint32_t, const TypeDomaine&) { Effacer(); }

// Options given through SetFormat replace the defaults for every kind of resource. Otherwise a
// teacher gets PAI_Nom and PAI_Prenom, a room PAI_Nom alone, and a class or TD four options.
TypeParametresAffichage TChampExportRessources::FormatPersoRessource(TypeGenreRessource AGenre) const {
  if (!FFormatPerso.EstVide()) return FFormatPerso;
  switch (AGenre) {
    case G::Professeur: return Options({P::PAI_Nom, P::PAI_Prenom});
    case G::Groupe:
    case G::Salle: return Options({P::PAI_Nom});
    case G::Option: return Options({P::PAI_Diplome, P::PAI_NomTDOpt});
    case G::Classe:
    case G::TD: return Options({P::PAI_Partition, P::PAI_Diplome, P::PAI_NomTDOpt, P::PAI_NomDiplome});
  }
  // Reached only by a kind outside the cases above.
  return Options({P::PAI_Nom});
}

// The count is that of the numbers given, not of the rows found: for 12, 0 and 15 it is 3, while 0
// adds no value to the lists.
void TChampExportRessources::SetValeurs(TBaseXiKS& AXiBase, std::span<const uint32_t> ANumeros) {
  FVal = int32_t(ANumeros.size());
  Effacer();
  for (const uint32_t numero : ANumeros) AjouterRessource(AXiBase, numero);
}

// The values that every kind has are collected in locals and appended after the switch; those
// special to teachers are appended within their case. Within one kind each list gains one entry
// per row, which keeps the lists aligned by position.
void TChampExportRessources::AjouterRessource(TBaseXiKS& AXiBase, uint32_t ANumero) {
  TXiRessource& ressources = *AXiBase.XiRessource();
  // Leaving before the first Ajouter keeps the lists equally long when a row is missing.
  if (ANumero == 0 || !ressources.ArticleExiste(ANumero)) return;
  const TypeRessource r = ressources.Lire(ANumero);
  const TRequetesVisuKS& visu = AXiBase.RequetesVisu();
  const TypeParametresAffichage perso = FormatPersoRessource(r.Genre);
  const bool complet = FNomPromoComplet;
  QString nom, code, nomPerso;
  bool avecCouleur = false;
  switch (r.Genre) {
    case G::Professeur:
      nom = Trim(visu.Professeur->Libelle(ANumero, Options({P::PAI_Nom}), cSeparateur));
      nomPerso = visu.Professeur->Libelle(ANumero, perso, cSeparateur);
      code = r.Code;
      Ajouter(QStringLiteral("Civ"), visu.Professeur->GetCivilite(ANumero));
      Ajouter(QStringLiteral("PRENOM"),
              Trim(visu.Professeur->Libelle(ANumero, Options({P::PAI_Prenom, P::PAI_SansValeurParDefaut}),
                                            cSeparateur)));
      Ajouter(QStringLiteral("CAS"), visu.Professeur->GetIdentifiantCAS(ANumero));
      break;
    case G::Groupe:
      // The flag acts in reverse here: PAI_SansChevrons is added when full names are not asked
      // for.
      nom = visu.Groupe->Libelle(ANumero, Plus(Options({P::PAI_Nom}), P::PAI_SansChevrons, !complet), cSeparateur);
      nomPerso = visu.Groupe->Libelle(ANumero, perso, cSeparateur);
      code = r.Code;
      avecCouleur = true;
      break;
    case G::Classe:
      nom = visu.Classe->Libelle(ANumero, Options({P::PAI_NomDiplome}), cSeparateur);
      nomPerso = visu.Classe->Libelle(ANumero, perso, cSeparateur);
      code = r.Code;
      avecCouleur = true;
      break;
    case G::TD:
    case G::Option: {
      // A TD and an option share the same request, except that PAI_Partition is added for a TD,
      // and only with full names. Without full names both use PAI_NomTDOpt and PAI_SansChevrons.
      const bool td = r.Genre == G::TD;
      nom = visu.Classe->Libelle(ANumero,
                                 complet ? Plus(Options({P::PAI_Diplome, P::PAI_NomTDOpt}), P::PAI_Partition, td)
                                         : Options({P::PAI_NomTDOpt, P::PAI_SansChevrons}),
                                 cSeparateur);
      // The code is composed by Libelle rather than taken from r.Code as for groups and classes,
      // so that it follows the full or short form of the name.
      code = visu.Classe->Libelle(
          ANumero,
          complet ? Plus(Options({P::PAI_Diplome, P::PAI_CodeTDOpt, P::PAI_CodeDiplome, P::PAI_SansValeurParDefaut}),
                         P::PAI_Partition, td)
                  : Options({P::PAI_CodeTDOpt, P::PAI_SansChevrons, P::PAI_SansValeurParDefaut}),
          cSeparateur);
      nomPerso = visu.Classe->Libelle(ANumero, perso, cSeparateur);
      avecCouleur = true;
      break;
    }
    case G::Salle:
      // Chevrons take precedence over the group name: a row "Labo" with NombreSalles 3 gives
      // "<Labo>" even if FAvecNomGroupeSalle is set, and with NombreSalles 1 it goes through the
      // other branch. The code below follows FAvecNomGroupeSalle in both cases.
      if (FAvecChevronSurGrpSalle && r.NombreSalles > 1)
        nom = QLatin1Char('<') + visu.Salle->Libelle(ANumero, Options({P::PAI_Nom}), cSeparateur) + QLatin1Char('>');
      else
        nom = visu.Salle->Libelle(ANumero, Plus(Options({P::PAI_Nom}), P::PAI_GroupeSalle, FAvecNomGroupeSalle),
                                  cSeparateur);
      code = visu.Salle->Libelle(
          ANumero, Plus(Options({P::PAI_Code, P::PAI_SansValeurParDefaut}), P::PAI_GroupeSalle, FAvecNomGroupeSalle),
          cSeparateur);
      nomPerso = visu.Salle->Libelle(ANumero, perso, cSeparateur);
      break;
  }
  // The same text goes to both base names because CreerSousChamps never creates both; whichever
  // exists receives it.
  Ajouter(QStringLiteral("NOM"), nom);
  Ajouter(QStringLiteral("NOMO"), nom);
  Ajouter(QStringLiteral("NomPerso"), nomPerso);
  // Teachers and rooms add no entry at all, not an empty one, so in a list mixing kinds the
  // positions in "Couleur" can differ from those in "NOM".
  if (avecCouleur) Ajouter(QStringLiteral("Couleur"), Couleur(r.Couleur));
  Ajouter(QStringLiteral("UID"), r.Identifiant);
  Ajouter(QStringLiteral("Code"), code);
}

// A resource can be reached by several links of the course; it is kept at its first appearance.
// Links to 7, 4 and 7 give 7 and 4.
TCardinalDynArray TChampExportRessources::RessourcesDuCours(TBaseXiKS& AXiBase, uint32_t ACours,
                                                            const TypeGenresRessources& AGenres,
                                                            const TypeDomaine& ADomaine) {
  TXiRelationCours& liens = *AXiBase.XiRelationCours();
  TCardinalDynArray ressources;
  for (const uint32_t lien : liens.IdentsParCoursGenresSurDomaine(ACours, AGenres, ADomaine)) {
    const uint32_t ressource = liens.Lire(lien).NumeroRessource;
    if (std::find(ressources.begin(), ressources.end(), ressource) == ressources.end()) ressources.push_back(ressource);
  }
  return ressources;
}

// The root entry itself is kept. For rows A, B and C with root B and suffix "_ENS", the result is
// A, B, the sub-field rows with "_ENS" added to their names, then C. Display names and sizes are
// copied without change.
std::vector<TypeViewImportExportChamp> TChampExportRessources::Remplacer(
    const QString& ARacine, const QString& ASuffixe, std::span<const TypeViewImportExportChamp> ATable,
    std::span<const TypeViewImportExportChamp> ASousChamps) {
  std::vector<TypeViewImportExportChamp> table;
  // Enough room for one expansion; if several entries bear the root name, each is expanded and the
  // vector grows as needed.
  table.reserve(ATable.size() + ASousChamps.size());
  for (const TypeViewImportExportChamp& entree : ATable) {
    table.push_back(entree);
    if (entree.NomRef != ARacine) continue;
    for (const TypeViewImportExportChamp& sousChamp : ASousChamps)
      table.push_back({sousChamp.NomRef + ASuffixe, sousChamp.NomAffichage, sousChamp.TailleFixe});
  }
  return table;
}

std::vector<TypeViewImportExportChamp> TChampExportRessources::RemplacerRacineListeViewChamps(
    const QString& ARacine, const QString& ASuffixe, std::span<const TypeViewImportExportChamp> ATable) {
  return Remplacer(ARacine, ASuffixe, ATable, cVuesRessource);
}

// --- teachers -------------------------------------------------------------------------

TChampExportEnseignants::TChampExportEnseignants(const QString& ANom, const TypeEnsembleChampsRessource& AChamps)
    : TChampExportRessources(ANom, AChamps, QStringLiteral("_ENS")) {}

// With no teacher in these weeks SetValeurs is not called, and the lists stay as the base call
// left them, empty.
void TChampExportEnseignants::SetValeursPourLeCours(TBaseXiKS& AXiBase, uint32_t ACours, const TypeDomaine& ADomaine) {
  TChampExportRessources::SetValeursPourLeCours(AXiBase, ACours, ADomaine);
  const TCardinalDynArray professeurs = RessourcesDuCours(AXiBase, ACours, {G::Professeur}, ADomaine);
  if (!professeurs.empty()) SetValeurs(AXiBase, professeurs);
}

// --- rooms ----------------------------------------------------------------------------

TChampExportSalles::TChampExportSalles(const QString& ANom)
    : TChampExportSalles(ANom, {C::tresNomObjet, C::tresNomParamListe, C::tresUID, C::tresCode}) {}

TChampExportSalles::TChampExportSalles(const QString& ANom, const TypeEnsembleChampsRessource& AChamps)
    : TChampExportRessources(ANom, AChamps, QStringLiteral("_SAL")) {}

// The course row is needed for its own weeks, so a number without row stops here with the lists
// already emptied.
void TChampExportSalles::SetValeursPourLeCours(TBaseXiKS& AXiBase, uint32_t ACours, const TypeDomaine& ADomaine) {
  TChampExportRessources::SetValeursPourLeCours(AXiBase, ACours, ADomaine);
  // The flag stays set after this call, so later direct calls of SetValeurs on the same field also
  // put room groups in chevrons.
  FAvecChevronSurGrpSalle = true;
  TXiCours& cours = *AXiBase.XiCours();
  if (!cours.ArticleExiste(ACours)) return;
  const TypeCours c = cours.Lire(ACours);
  // For a course held in weeks 5 to 20 and a request for weeks 1 to 10, the rooms are looked up in
  // weeks 5 to 10; for a mobile course, in weeks 1 to 10 as asked.
  const TypeDomaine semaines = c.CoursMobile ? ADomaine : ADomaine * c.DomaineCours;
  const TCardinalDynArray salles = RessourcesDuCours(AXiBase, ACours, {G::Salle}, semaines);
  if (!salles.empty()) SetValeurs(AXiBase, salles);
}

// --- promotions -----------------------------------------------------------------------

TChampExportPromotions::TChampExportPromotions(const QString& ANom)
    : TChampExportPromotions(ANom, {C::tresNomObjet, C::tresNomParamListe, C::tresCouleur, C::tresUID, C::tresCode}) {}

TChampExportPromotions::TChampExportPromotions(const QString& ANom, const TypeEnsembleChampsRessource& AChamps)
    : TChampExportRessources(ANom, AChamps, QStringLiteral("_DIP")) {}

// The four kinds are requested in one call, so the records come in the order of the links returned
// and are not grouped by kind.
void TChampExportPromotions::SetValeursPourLeCours(TBaseXiKS& AXiBase, uint32_t ACours, const TypeDomaine& ADomaine) {
  TChampExportRessources::SetValeursPourLeCours(AXiBase, ACours, ADomaine);
  const TCardinalDynArray promotions =
      RessourcesDuCours(AXiBase, ACours, {G::Groupe, G::Classe, G::TD, G::Option}, ADomaine);
  if (!promotions.empty()) SetValeurs(AXiBase, promotions);
}

// --- the promotions of a student --------------------------------------------------------

TChampExportPromotionsDEleve::TChampExportPromotionsDEleve(const QString& ANom)
    : TChampExportPromotionsDEleve(ANom, {C::tresNomObjet, C::tresNomParamListe, C::tresUID, C::tresCode}) {}

// The two date lists are added whatever AChamps holds, and after the sub-fields the base
// constructor has built, so they come last.
TChampExportPromotionsDEleve::TChampExportPromotionsDEleve(const QString& ANom,
                                                           const TypeEnsembleChampsRessource& AChamps)
    : TChampExportRessources(ANom, AChamps, QStringLiteral("_DIP")) {
  AjouterDates();
}

// These two have no member in TypeChampsRessource, hence their creation outside CreerSousChamps.
// FSuffixe is already set, as the base part is complete by the time a constructor body runs.
void TChampExportPromotionsDEleve::AjouterDates() {
  AddSousChamp(std::make_unique<TChampExportListeSimple>(QStringLiteral("DtDeb") + FSuffixe,
                                                         QStringLiteral("DATEENTREE") + FSuffixe, false));
  AddSousChamp(std::make_unique<TChampExportListeSimple>(QStringLiteral("DtFin") + FSuffixe,
                                                         QStringLiteral("DATESORTIE") + FSuffixe, false));
}

// Works in two passes: SetValeurs fills the resource values of the promotions, then the dates,
// which depend on both the student and the promotion, are appended in the same order.
void TChampExportPromotionsDEleve::SetPromoEleve(TBaseXiKS& AXiBase, uint32_t ANumeroEleve, bool ANomsComplets,
                                                 bool APromotionsSeules) {
  TXiRelationRessourceEleve& liens = *AXiBase.XiRelationRessourceEleve();
  TCardinalDynArray promotions;
  for (const uint32_t lien : liens.IdentsParEleve(ANumeroEleve)) {
    const TypeRelationRessourceEleve l = liens.Lire(lien);
    // Classes are kept in every case, TD and options only when APromotionsSeules is false; links
    // to any other kind, such as a group, are left out.
    const bool retenue = l.GenreRessource == G::Classe ||
                         (!APromotionsSeules && (l.GenreRessource == G::TD || l.GenreRessource == G::Option));
    if (retenue && std::find(promotions.begin(), promotions.end(), l.NumeroRessource) == promotions.end())
      promotions.push_back(l.NumeroRessource);
  }
  // Must come before SetValeurs, since AjouterRessource reads the flag while it composes names and
  // codes.
  FNomPromoComplet = ANomsComplets;
  // Called even with an empty list, which sets the count to 0 and empties every sub-field, the
  // dates included. For that reason the dates can only be added afterwards.
  SetValeurs(AXiBase, promotions);
  const TRequetesVisuEleve& visu = *AXiBase.RequetesVisu().Eleve;
  for (const uint32_t promotion : promotions) {
    // AjouterRessource added nothing for a promotion without row; skipping it here too keeps each
    // date at the position of its promotion's name.
    if (!AXiBase.XiRessource()->ArticleExiste(promotion)) continue;
    Ajouter(QStringLiteral("DtDeb"), visu.LibelleDateEntree(ANumeroEleve, promotion));
    Ajouter(QStringLiteral("DtFin"), visu.LibelleDateSortie(ANumeroEleve, promotion));
  }
}

// --- subjects -------------------------------------------------------------------------

TChampExportMatieres::TChampExportMatieres(const QString& ANom, const QString& ASuffixe)
    : TChampExportMatieres(ANom, {C::tresLibelle, C::tresNomParamListe, C::tresCouleur, C::tresUID, C::tresCode},
                           ASuffixe) {}

TChampExportMatieres::TChampExportMatieres(const QString& ANom, const TypeEnsembleChampsRessource& AChamps,
                                           const QString& ASuffixe)
    : TChampExportRessources(ANom, AChamps, ASuffixe) {}

// The numbers are those of subjects, held in another table than the resources, so this override
// reads the rows itself and does not go through AjouterRessource.
void TChampExportMatieres::SetValeurs(TBaseXiKS& AXiBase, std::span<const uint32_t> ANumeros) {
  FVal = int32_t(ANumeros.size());
  Effacer();
  TXiMatiere& matieres = *AXiBase.XiMatiere();
  // A subject has no kind to choose a default by, so PAI_Nom stands in when no format was set.
  const TypeParametresAffichage perso = FFormatPerso.EstVide() ? Options({P::PAI_Nom}) : FFormatPerso;
  for (const uint32_t numero : ANumeros) {
    if (numero == 0 || !matieres.ArticleExiste(numero)) continue;
    const TypeMatiere m = matieres.Lire(numero);
    Ajouter(QStringLiteral("NOM"), m.Libelle);
    Ajouter(QStringLiteral("UID"), m.Identifiant);
    Ajouter(QStringLiteral("Code"), m.CodeMatiere);
    Ajouter(QStringLiteral("NomPerso"), AXiBase.RequetesVisu().Matiere->Libelle(numero, perso, cSeparateur));
    Ajouter(QStringLiteral("Couleur"), Couleur(m.CouleurMatiere));
  }
}

// Serves a label without a subject row: no table is read, the count is 1, and the sub-fields other
// than "NOM" stay empty.
void TChampExportMatieres::SetLibelleSeul(const QString& ALibelle) {
  FVal = 1;
  Effacer();
  Ajouter(QStringLiteral("NOM"), ALibelle);
}

// Hides the static method of the base class, so the class named in the call decides which rows are
// inserted: the subjects' here, the resources' there.
std::vector<TypeViewImportExportChamp> TChampExportMatieres::RemplacerRacineListeViewChamps(
    const QString& ARacine, const QString& ASuffixe, std::span<const TypeViewImportExportChamp> ATable) {
  return Remplacer(ARacine, ASuffixe, ATable, cVuesMatiere);
}

// --- students -------------------------------------------------------------------------

TChampExportEtudiants::TChampExportEtudiants(const QString& ANom, const TypeEnsembleChampsRessource& AChamps,
                                             const QString& ASuffixe)
    : TChampExportRessources(ANom, AChamps, ASuffixe) {}

// Reads the students' table with student numbers. No colour or code is supplied, so a "Couleur" or
// "Code" sub-field chosen for this field stays empty.
void TChampExportEtudiants::SetValeurs(TBaseXiKS& AXiBase, std::span<const uint32_t> ANumeros) {
  FVal = int32_t(ANumeros.size());
  Effacer();
  TXiEleve& eleves = *AXiBase.XiEleve();
  TRequetesVisuEleve& visu = *AXiBase.RequetesVisu().Eleve;
  const TypeParametresAffichage perso = FFormatPerso.EstVide() ? Options({P::PAI_Nom, P::PAI_Prenom}) : FFormatPerso;
  for (const uint32_t numero : ANumeros) {
    // Skipping the whole row before any value is added keeps the eight lists aligned.
    if (numero == 0 || !eleves.ArticleExiste(numero)) continue;
    Ajouter(QStringLiteral("Civ"), Trim(visu.GetCivilite(numero)));
    Ajouter(QStringLiteral("NOM"), Trim(visu.Libelle(numero, Options({P::PAI_Nom}))));
    Ajouter(QStringLiteral("PRENOM"), Trim(visu.Libelle(numero, Options({P::PAI_Prenom, P::PAI_SansValeurParDefaut}))));
    Ajouter(QStringLiteral("NomPerso"), Trim(visu.Libelle(numero, perso)));
    Ajouter(QStringLiteral("UID"), Trim(visu.GetIdentifiant(numero)));
    Ajouter(QStringLiteral("CAS"), Trim(visu.GetIdentifiantCAS(numero)));
    Ajouter(QStringLiteral("DDN"), Trim(visu.LibelleDateNaissance(numero)));
    Ajouter(QStringLiteral("NoNat"), Trim(visu.GetNumeroNational(numero)));
  }
}

// Students are not linked to the course directly here: the course gives its groups, classes, TD
// and options, and each of these gives its students for the same weeks.
void TChampExportEtudiants::SetValeursPourLeCours(TBaseXiKS& AXiBase, uint32_t ACours, const TypeDomaine& ADomaine) {
  TChampExportRessources::SetValeursPourLeCours(AXiBase, ACours, ADomaine);
  TCardinalDynArray etudiants;
  const TRequetesEleves& requetes = *AXiBase.Requetes().Eleves;
  // A student may belong to several of these resources and is kept once, at the first appearance:
  // a class with 3 and 5 and a group with 5 and 8 give 3, 5 and 8.
  for (const uint32_t publicCours : RessourcesDuCours(AXiBase, ACours, {G::Groupe, G::Classe, G::TD, G::Option}, ADomaine))
    for (const uint32_t eleve : requetes.ListeElevesDeRessourceDansDomaine(publicCours, ADomaine, false))
      if (std::find(etudiants.begin(), etudiants.end(), eleve) == etudiants.end()) etudiants.push_back(eleve);
  if (!etudiants.empty()) SetValeurs(AXiBase, etudiants);
}

KS_CLASSE_DEFINIE(TChampExportRessources)
KS_CLASSE_DEFINIE(TChampExportEnseignants)
KS_CLASSE_DEFINIE(TChampExportSalles)
KS_CLASSE_DEFINIE(TChampExportPromotions)
KS_CLASSE_DEFINIE(TChampExportPromotionsDEleve)
KS_CLASSE_DEFINIE(TChampExportMatieres)
KS_CLASSE_DEFINIE(TChampExportEtudiants)

}  // namespace ks
