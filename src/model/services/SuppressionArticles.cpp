/*
 * Works out which of the given articles can be deleted and builds the two texts that explain the
 * rest. AnalyserSuppressionArticles picks the blocking and warning lists from the class of ATable,
 * then asks for each article which referencing tables really use it. A match in the lists becomes
 * a label, looked up through the class and its ancestors, and the labels of all the articles are
 * gathered in two sets that Message turns into text. The lists and the label table are tied only
 * by class names written as text, so they have to be changed together.
 */
#include "model/services/SuppressionArticles.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/objects/ChainesRessources.h"
#include "database/donnees/EnsembleString.h"
#include "database/xi/ListesValeurs.h"
#include "database/xi/XiClientServeur.h"

namespace ks {

// Each line yields an accessor, SuppressionArticles_RS_ followed by the second argument, whose
// address LibelleTableReferencante keeps. The dash belongs to the text; Message adds only the
// margin and the line ends.
KS_CHAINE_RESSOURCE(SuppressionArticles, DemandesReservation, "- dans des demandes de réservation")
KS_CHAINE_RESSOURCE(SuppressionArticles, CoursAnnules, "- dans des cours annulés")
KS_CHAINE_RESSOURCE(SuppressionArticles, ServicesNotation, "- dans des services de notation")
KS_CHAINE_RESSOURCE(SuppressionArticles, Cours, "- dans des cours")
KS_CHAINE_RESSOURCE(SuppressionArticles, ModulesNotation, "- dans des modules de notation")
KS_CHAINE_RESSOURCE(SuppressionArticles, Devoirs, "- dans des devoirs")
KS_CHAINE_RESSOURCE(SuppressionArticles, PanneauxLumineux, "- dans des panneaux lumineux")
KS_CHAINE_RESSOURCE(SuppressionArticles, Stages, "- dans des stages")
KS_CHAINE_RESSOURCE(SuppressionArticles, CursusOuModules, "- dans des cursus ou modules")
KS_CHAINE_RESSOURCE(SuppressionArticles, ModelesCours, "- dans des modèles de cours")
KS_CHAINE_RESSOURCE(SuppressionArticles, Notes, "- dans des notes")
KS_CHAINE_RESSOURCE(SuppressionArticles, Appreciations, "- dans des appréciations")
KS_CHAINE_RESSOURCE(SuppressionArticles, Oraux, "- dans des oraux")
KS_CHAINE_RESSOURCE(SuppressionArticles, Absences, "- dans des absences")

namespace {

using TNoms = std::span<const std::string_view>;

// One row of cListes. The spans point into the constant arrays below and own nothing; an empty
// span means that no table blocks, or that none warns.
struct TListesSuppression {
  std::string_view Table;
  TNoms Bloquants;
  TNoms Avertissements;
};

// These names are compared with class names at run time, so the compiler does not notice a
// misspelt or renamed class: its table would merely stop blocking.
constexpr std::string_view cBloquantsRessource[] = {
    "TXiRelationCours",         "TXiRelationDemandeReservationHistoriqueCoursRessource",
    "TXiModuleNotation",        "TXiRelationDevoirRessourcePeriodeNotation",
    "TXiRelationRessourceServiceNotation", "TXiAnnulationCours",
    "TXiRelationAnnulationCoursRessource", "TXiStage",
    "TXiDemandeReservation",    "TXiCours",
    "TXiAbsenceEleve"};
constexpr std::string_view cAvertissementsRessource[] = {"TXiRelationPanneauLumineuxRessource"};
constexpr std::string_view cBloquantsMatiere[] = {"TXiServiceNotation", "TXiCours", "TXiAnnulationCours",
                                                  "TXiDemandeReservationHistoriqueCours"};
constexpr std::string_view cAvertissementsMatiere[] = {"TXiMatiereCursus"};
constexpr std::string_view cBloquantsTypologie[] = {"TXiApportCursus", "TXiCours", "TXiAnnulationCours",
                                                    "TXiDemandeReservationHistoriqueCours", "TXiModeleCours"};
constexpr std::string_view cBloquantsPonderation[] = {"TXiCours", "TXiModeleCours", "TXiAnnulationCours"};
constexpr std::string_view cBloquantsEleve[] = {"TXiStage"};
// The same class may weigh differently from one row to the next: TXiAbsenceEleve only warns here
// but blocks in cBloquantsRessource.
constexpr std::string_view cAvertissementsEleve[] = {"TXiNoteDEleve", "TXiAppreciation", "TXiRelationOralEleve",
                                                     "TXiAbsenceEleve"};

// Searched from the top, and the first row whose Table is the class or an ancestor of it wins. A
// row for a derived class would therefore have to stand before its ancestor's.
constexpr TListesSuppression cListes[] = {
    {"TXiRessource", cBloquantsRessource, cAvertissementsRessource},
    {"TXiMatiere", cBloquantsMatiere, cAvertissementsMatiere},
    {"TXiTypologieCours", cBloquantsTypologie, {}},
    {"TXiPonderation", cBloquantsPonderation, {}},
    {"TXiEleve", cBloquantsEleve, cAvertissementsEleve},
};

// The class names of a table, its own first, then its ancestors' (a table
// of a derived class counts as its ancestor's).
bool EstDeClasse(const TObject& ATable, std::string_view ANom) {
  // The walk starts at the object's own class and ends when ClassParent gives null above the root.
  // Names must match exactly, case included.
  for (const TClass* c = &ATable.ClassType(); c; c = c->ClassParent())
    if (ANom == c->ClassNameAscii()) return true;
  return false;
}

bool DansListe(const TObject& ATable, TNoms ANoms) {
  return std::any_of(ANoms.begin(), ANoms.end(), [&](std::string_view n) { return EstDeClasse(ATable, n); });
}

// Returns a pointer into the constant cListes, or null for a table that no row covers; the caller
// then works with empty lists, so nothing blocks or warns.
const TListesSuppression* ListesDe(const TObject& ATable) {
  for (const TListesSuppression& l : cListes)
    if (EstDeClasse(ATable, l.Table)) return &l;
  return nullptr;
}

QString LibelleTable(const TObject& ATable) {
  // The nearest class with a label wins, so a derived class can have a label of its own and
  // otherwise takes its ancestor's.
  for (const TClass* c = &ATable.ClassType(); c; c = c->ClassParent()) {
    const QString libelle = LibelleTableReferencante(c->ClassName());
    if (!libelle.isEmpty()) return libelle;
  }
  return {};
}

QString Message(const TypeEnsembleString& ALibelles) {
  // Without labels the result is empty, with no leading line break, so a caller can test the
  // message for emptiness.
  if (ALibelles.Count() == 0) return {};
  QString message = QStringLiteral("\r\n");
  // Nothing is sorted or filtered here: order and uniqueness come from the set being iterated.
  for (const QString& libelle : ALibelles) message += QStringLiteral("        ") + libelle + QStringLiteral("\r\n");
  return message;
}

}  // namespace

// Looks up the exact class name only; climbing to the ancestors is the work of LibelleTable. Every
// class named in the lists above has an entry, and a name added there needs one too, or its label
// may come back empty.
QString LibelleTableReferencante(const QString& AClasse) {
  struct TLibelle {
    const char* Classe;
    const TChaineRessource* Texte;
  };
  // Several classes share one text, so an article used by both TXiCours and TXiRelationCours
  // yields a single line once the labels are in a set.
  static const TLibelle libelles[] = {
      {"TXiRelationDemandeReservationHistoriqueCoursRessource", &SuppressionArticles_RS_DemandesReservation},
      {"TXiDemandeReservation", &SuppressionArticles_RS_DemandesReservation},
      {"TXiRelationDemandeReservationSalleInitiale", &SuppressionArticles_RS_DemandesReservation},
      {"TXiDemandeReservationHistoriqueCours", &SuppressionArticles_RS_DemandesReservation},
      {"TXiAnnulationCours", &SuppressionArticles_RS_CoursAnnules},
      {"TXiRelationAnnulationCoursRessource", &SuppressionArticles_RS_CoursAnnules},
      {"TXiRelationRessourceServiceNotation", &SuppressionArticles_RS_ServicesNotation},
      {"TXiServiceNotation", &SuppressionArticles_RS_ServicesNotation},
      {"TXiRelationCours", &SuppressionArticles_RS_Cours},
      {"TXiCours", &SuppressionArticles_RS_Cours},
      {"TXiModuleNotation", &SuppressionArticles_RS_ModulesNotation},
      {"TXiRelationDevoirRessourcePeriodeNotation", &SuppressionArticles_RS_Devoirs},
      {"TXiRelationPanneauLumineuxRessource", &SuppressionArticles_RS_PanneauxLumineux},
      {"TXiStage", &SuppressionArticles_RS_Stages},
      {"TXiMatiereCursus", &SuppressionArticles_RS_CursusOuModules},
      {"TXiApportCursus", &SuppressionArticles_RS_CursusOuModules},
      {"TXiModeleCours", &SuppressionArticles_RS_ModelesCours},
      {"TXiNoteDEleve", &SuppressionArticles_RS_Notes},
      {"TXiAppreciation", &SuppressionArticles_RS_Appreciations},
      {"TXiRelationOralEleve", &SuppressionArticles_RS_Oraux},
      {"TXiAbsenceEleve", &SuppressionArticles_RS_Absences},
  };
  for (const TLibelle& l : libelles)
    if (AClasse == QLatin1String(l.Classe)) return (*l.Texte)();
  return {};
}

TypeAnalyseSuppression AnalyserSuppressionArticles(std::span<const uint32_t> AArticles, TXiClientServeur_& ATable) {
  TypeAnalyseSuppression analyse;
  const TListesSuppression* listes = ListesDe(ATable);
  const TNoms bloquants = listes ? listes->Bloquants : TNoms{};
  const TNoms avertissements = listes ? listes->Avertissements : TNoms{};
  const std::vector<TXiClientServeur_*> referencantes = ATable.GetTablesReferencantes();
  TypeEnsembleCardinal supprimables;
  TypeEnsembleString libellesBloquants, libellesAvertissements;
  for (uint32_t article : AArticles) {
    // Labels are kept per article first, because a blocking table may turn up after a warning one;
    // only when all the tables have been seen is it known whether the warnings count.
    TypeEnsembleString bloquantsArticle, avertissementsArticle;
    // Zero or a number without a row is never deletable, yet it still goes through the reference
    // checks below.
    if (article != 0 && ATable.GetDonneesArticle(article)) supprimables.Add(article);
    for (TXiClientServeur_* table : referencantes) {
      if (!ATable.ArticleEstReferencePar(article, table)) continue;
      // Blocking is tested first, so a table that matches both lists blocks.
      if (DansListe(*table, bloquants)) {
        bloquantsArticle.Add(LibelleTable(*table));
        // Runs for every blocking table, hence also when the article is already out of the set. An
        // article given twice is added again on its second pass and removed again by the same
        // tables.
        supprimables.Remove(article);
      } else if (DansListe(*table, avertissements)) {
        avertissementsArticle.Add(LibelleTable(*table));
      }
    }
    // A blocked article adds no warning.
    if (bloquantsArticle.Count() > 0)
      for (const QString& libelle : bloquantsArticle) libellesBloquants.Add(libelle);
    else
      for (const QString& libelle : avertissementsArticle) libellesAvertissements.Add(libelle);
  }
  analyse.ArticlesSupprimables = supprimables.Items();
  analyse.MessageAvertissements = Message(libellesAvertissements);
  analyse.MessageBloquants = Message(libellesBloquants);
  return analyse;
}

}  // namespace ks
