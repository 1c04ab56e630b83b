#include "model/sql/TextesCours.h"

#include "model/conteneurs/TextesEnum.h"

namespace ks {

KS_CHAINE_RESSOURCE(TextesCours, EspaceSecretariat, "Secrétariat")
KS_CHAINE_RESSOURCE(TextesCours, Appariteur, "Appariteur")
KS_CHAINE_RESSOURCE(TextesCours, Utilisateur, "Utilisateur")

QString EtatCoursEnChaine(TypeEtatCours AEtat) {
  if (AEtat == TypeEtatCours::TjsPose) return QStringLiteral("Toujours posé");
  return IdentifiantEnum(AEtat);
}

QString GenreFractionnementEnChaine(TypeGenreFractionnement AGenre) { return IdentifiantEnum(AGenre); }
QString ParenteCoursEnChaine(TypeParenteCours AParente) { return IdentifiantEnum(AParente); }
QString StatusExportationVelmaraEnChaine(TypeStatusExportationVelmara AStatus) { return IdentifiantEnum(AStatus); }
QString GenreCompactabiliteEnChaine(TypeGenreCompactabilite AGenre) { return IdentifiantEnum(AGenre); }
QString GenreModifiantEnChaine(TypeGenreModifiant AGenre) { return IdentifiantEnum(AGenre); }
QString GenreApportEnChaine(TypeGenreApport AGenre) { return IdentifiantEnum(AGenre); }
QString NatureApportEnChaine(TypeNatureApport ANature) {
  switch (ANature) {
    case TypeNatureApport::NA_Obligatoire: return QStringLiteral("Obligatoire");
    case TypeNatureApport::NA_AuChoix: return QStringLiteral("AuChoix");
    default: return {};
  }
}
QString RaisonEchecEnChaine(TypeRaisonEchec ARaison) { return IdentifiantEnum(ARaison); }

QString EspaceDuruvOvoEnChaine(TypeEspaceDuruvOvo AEspace) {
  switch (AEspace) {
    case TypeEspaceDuruvOvo::EPN_Secretariat: return TextesCours_RS_EspaceSecretariat();
    case TypeEspaceDuruvOvo::EPN_Appariteur: return TextesCours_RS_Appariteur();
    default: return {};
  }
}

QString GenrePersonnelEnChaine(TypeGenrePersonnel AGenre) {
  switch (AGenre) {
    case TypeGenrePersonnel::GP_Appariteur: return TextesCours_RS_Appariteur();
    case TypeGenrePersonnel::GP_CopieUtilisateur: return TextesCours_RS_Utilisateur();
    default: return {};
  }
}

QString EnsembleGenresCompactabiliteEnChaine(const TypeEnsembleGenresCompactabilite& AGenres) {
  QString texte;
  for (int32_t g = 0; g <= int32_t(TypeGenreCompactabilite::NonEvaluable); ++g) {
    if (!AGenres.Contient(TypeGenreCompactabilite(g))) continue;
    if (!texte.isEmpty()) texte += QStringLiteral(", ");
    texte += GenreCompactabiliteEnChaine(TypeGenreCompactabilite(g));
  }
  return texte;
}

namespace {

int32_t RangEtatCoursTextes(TypeEtatCours AEtat) {
  switch (AEtat) {
    case TypeEtatCours::EnEchec: return 6;
    case TypeEtatCours::APoser: return 5;
    case TypeEtatCours::Pose: return 4;
    case TypeEtatCours::TjsPose: return 3;
    case TypeEtatCours::Impose: return 2;
    case TypeEtatCours::NonPlacable: return 1;
  }
  return 0;
}

}  // namespace

TypeEtatCours EtatCoursPrioritaire(TypeEtatCours A, TypeEtatCours B) {
  return RangEtatCoursTextes(A) > RangEtatCoursTextes(B) ? A : B;
}

TypeEtatCours EtatCoursDepuisAvant10(TypeEtatCoursAvant_10_0_0 AEtat) {
  switch (uint8_t(AEtat)) {
    case 0: return TypeEtatCours::EnEchec;
    case 1: return TypeEtatCours::Impose;
    case 2: return TypeEtatCours::Pose;
    case 3: return TypeEtatCours::APoser;
    default: return TypeEtatCours::NonPlacable;
  }
}

}  // namespace ks
