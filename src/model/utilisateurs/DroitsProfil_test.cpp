// The rights of a profile: the fields against the fixed sets, the stored
// bytes of the defaults, the conversions both ways, the older-format upgrade
// and the kind's mask, the members no right stands for.
#include "model/utilisateurs/DroitsProfil.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/system/Hexa.h"

namespace ks {
namespace droitsprofil_test {

// Each field as the rights table states it: the masks that let it through
// (M modification, C consultation), the default sets holding it (A GA_Admin,
// M GA_Modif, R the other kinds), whether the older-format upgrade grants it.
struct LigneTableDroits {
  Droit Numero;
  const char* Masques;
  const char* Defauts;
  bool Mise;
};
const LigneTableDroits cTableDroits[] = {
    {Droit::UsageExclusif, "M", "AM", false},
    {Droit::CreationSuppressionCours, "M", "AM", false},
    {Droit::ReservationDeSalles, "M", "AM", false},
    {Droit::RechercheDeSalles, "M", "AM", false},
    {Droit::AccesSallesDesCoursProteges, "M", "AM", false},
    {Droit::ConsultationProfs, "C", "R", false},
    {Droit::ConsultationOccProfs, "C", "R", false},
    {Droit::ConsultationCours, "C", "R", false},
    {Droit::ServicesMatieres, "MC", "AMR", false},
    {Droit::ServicesEnseignants, "MC", "AMR", false},
    {Droit::ServicesDiplomes, "MC", "AMR", false},
    {Droit::ServicesSalles, "MC", "AMR", false},
    {Droit::CreerMatiere, "M", "AM", true},
    {Droit::SupprimerMatiere, "M", "AM", true},
    {Droit::ModifierMatiere, "M", "AM", true},
    {Droit::CreerProf, "M", "AM", true},
    {Droit::SupprimerProf, "M", "AM", true},
    {Droit::ModifierProf, "M", "AM", true},
    {Droit::CreerDiplome, "M", "AM", true},
    {Droit::SupprimerDiplome, "M", "AM", true},
    {Droit::ModifierDiplome, "M", "AM", true},
    {Droit::CreerTD, "M", "AM", true},
    {Droit::SupprimerTD, "M", "AM", true},
    {Droit::ModifierTD, "M", "AM", true},
    {Droit::CreerEleve, "M", "AM", true},
    {Droit::SupprimerEleve, "M", "AM", true},
    {Droit::ModifierEleve, "M", "AM", true},
    {Droit::CreerSalle, "M", "AM", true},
    {Droit::SupprimerSalle, "M", "AM", true},
    {Droit::ModifierSalle, "M", "AM", true},
    {Droit::CreerCours, "M", "AM", false},
    {Droit::SupprimerCours, "M", "AM", false},
    {Droit::ModifierCours, "M", "AM", true},
    {Droit::PlacementAutomatique, "M", "AM", false},
    {Droit::RepartirSalles, "M", "AM", false},
    {Droit::ServiceWeb, "M", "AM", false},
    {Droit::VisualisationReservationSalle, "C", "R", true},
    {Droit::EnvoiMails, "MC", "AMR", false},
    {Droit::CreerCursus, "M", "AM", true},
    {Droit::SupprimerCursus, "M", "AM", true},
    {Droit::ModifierCursus, "M", "AM", true},
    {Droit::Impressions, "MC", "AM", false},
    {Droit::GenerationPDF, "MC", "AM", false},
    {Droit::ExportICal, "MC", "AM", false},
    {Droit::LettresEtSMSTypes, "MC", "AM", false},
    {Droit::EmissionSMS, "M", "A", false},
    {Droit::GenerationPagesHTML, "M", "A", false},
    {Droit::CopierBase, "M", "AM", false},
    {Droit::CreerCalendriers, "MC", "AMR", false},
    {Droit::ModifierCalendriers, "MC", "AM", false},
    {Droit::SupprimerCalendriers, "MC", "AMR", false},
    {Droit::AccesAbsences, "MC", "AM", false},
    {Droit::AccesPlanning, "MC", "AMR", false},
    {Droit::AccesEtatsRecap, "MC", "AMR", false},
    {Droit::AccesCourriersSMS, "MC", "AMR", false},
    {Droit::AccesStage, "MC", "AMR", false},
    {Droit::FormatDroitsActuel, "MC", "AMR", true},
    {Droit::CreationDemandeReservation, "M", "A", false},
    {Droit::CreationDemandeReservationSiSalleOccupee, "M", "A", false},
    {Droit::CreerParent, "M", "AM", false},
    {Droit::SupprimerParent, "M", "AM", false},
    {Droit::ModifierParent, "M", "AM", false},
    {Droit::ConsulterCoutHoraire, "MC", "A", false},
    {Droit::ModifierCoutHoraire, "M", "A", false},
    {Droit::AccesNotation, "MC", "AMR", false},
    {Droit::GererCalendrierNotation, "M", "AM", false},
    {Droit::GererServiceNotation, "M", "AM", false},
    {Droit::GererSousServiceNotation, "M", "AM", false},
    {Droit::GererDevoirNotation, "M", "AM", false},
    {Droit::GererNotesNotation, "M", "AM", false},
    {Droit::ModifierCalculMoyenne, "M", "AM", false},
    {Droit::AccesReleveBulletin, "MC", "AMR", false},
    {Droit::CreerMaquette, "M", "AM", false},
    {Droit::CreerAppreciation, "M", "AM", false},
    {Droit::AccesResultat, "MC", "AMR", false},
    {Droit::AutoriserLettreMDP, "MC", "A", false},
    {Droit::GererPanneauLumineux, "M", "AM", false},
    {Droit::Exports, "MC", "AM", false},
    {Droit::Imports, "M", "AM", false},
    {Droit::ConsulterCoutHoraireSalles, "MC", "A", false},
    {Droit::ModifierCoutHoraireSalles, "M", "A", false},
};

QString HexaDroits(const TByteDynArray& AOctets) {
  QString texte;
  OctetsEnHexa(AOctets.data(), int64_t(AOctets.size()), texte);
  return texte;
}

bool ContientLettre(const char* ATexte, char ALettre) { return std::string(ATexte).find(ALettre) != std::string::npos; }

// The fields in their order, each against the masks, the defaults and the
// upgrade (the older set without rights 1 and 2, so that only the fixed
// grants show).
TEST(DroitsProfil, ChaqueChampSelonLesEnsemblesFixes) {
  const auto champs = ChampsDroitsProfil();
  ASSERT_EQ(champs.size(), std::size(cTableDroits));
  const TypeEnsembleDroits miseAJour = MettreAJourFormatDroits({});
  std::set<int> numeros;
  for (std::size_t i = 0; i < champs.size(); ++i) {
    const LigneTableDroits& l = cTableDroits[i];
    SCOPED_TRACE(champs[i].Nom);
    EXPECT_EQ(champs[i].Numero, l.Numero);
    EXPECT_TRUE(numeros.insert(int(l.Numero)).second);
    EXPECT_EQ(MasqueDroitsModification().Contient(l.Numero), ContientLettre(l.Masques, 'M'));
    EXPECT_EQ(MasqueDroitsConsultation().Contient(l.Numero), ContientLettre(l.Masques, 'C'));
    EXPECT_EQ(DroitsParDefautDuGenre(GA_Admin).Contient(l.Numero), ContientLettre(l.Defauts, 'A'));
    EXPECT_EQ(DroitsParDefautDuGenre(GA_Modif).Contient(l.Numero), ContientLettre(l.Defauts, 'M'));
    EXPECT_EQ(DroitsParDefautDuGenre(GA_Consult).Contient(l.Numero), ContientLettre(l.Defauts, 'R'));
    EXPECT_EQ(miseAJour.Contient(l.Numero), l.Mise);
    EXPECT_TRUE(DroitsConnus().Contient(l.Numero));
    // The field named by the right is the field of its row.
    TypeDroitsProfil r;
    r.Champ(l.Numero) = true;
    EXPECT_TRUE(r.*champs[i].Champ);
    EXPECT_EQ(DroitsProfilVersEnsemble(r), TypeEnsembleDroits::De({l.Numero}));
    // Only the two rights without a check box have no caption.
    const bool sansLibelle = l.Numero == Droit::CreationSuppressionCours || l.Numero == Droit::FormatDroitsActuel;
    EXPECT_EQ(champs[i].Libelle == nullptr, sansLibelle);
  }
  EXPECT_EQ(champs[30].Libelle->TexteIntegre(), QStringLiteral("Créer des cours"));
  EXPECT_EQ(champs[80].Libelle->TexteIntegre(), QStringLiteral("Consulter/Modifier les coûts horaires"));
  // Unused numbers: 0, 29, 75 to 99, 104 to 150, 155 to 255.
  for (int d : {0, 29, 75, 99, 104, 150, 155, 255}) EXPECT_FALSE(DroitsConnus().Contient(d)) << d;
}

// The 32 bytes each kind's defaults are stored as (right n: bit n mod 8 of byte n div 8).
TEST(DroitsProfil, LesOctetsDesDroitsParDefaut) {
  struct Cas {
    uint8_t Genre;
    const char* Hexa;
  };
  const Cas cas[] = {
      {GA_Admin, "FEFFFFFFFFFFFFFFFF070000000000000000C007000000000000000000000000"},
      {GA_Modif, "FEFFFFFFC3FDFFFFFB020000000000000000C003000000000000000000000000"},
      {GA_ModifRestreinte, "000000000000FCC0FB000000F000000000000000000000000000000000000000"},
      {GA_Consult, "000000000000FCC0FB000000F000000000000000000000000000000000000000"},
      {200, "000000000000FCC0FB000000F000000000000000000000000000000000000000"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(int(c.Genre));
    const TByteDynArray octets = EnsembleDroitsVersOctets(DroitsParDefautDuGenre(c.Genre));
    ASSERT_EQ(octets.size(), 32u);
    EXPECT_EQ(HexaDroits(octets), QString::fromLatin1(c.Hexa));
    EXPECT_EQ(OctetsVersEnsembleDroits(octets), DroitsParDefautDuGenre(c.Genre));
  }
  EXPECT_EQ(HexaDroits(EnsembleDroitsVersOctets(TousLesDroits())),
            QStringLiteral("FEFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"));
}

// Stored bytes that are not a set grant nothing.
TEST(DroitsProfil, DesOctetsDeLaMauvaiseTailleNeDonnentRien) {
  for (std::size_t taille : {1u, 31u, 33u, 64u}) {
    const TByteDynArray octets(taille, 0xFF);
    EXPECT_FALSE(OctetsDroitsLisibles(octets)) << taille;
    EXPECT_TRUE(OctetsVersEnsembleDroits(octets).EstVide()) << taille;
  }
  EXPECT_TRUE(OctetsDroitsLisibles({}));
  EXPECT_TRUE(OctetsVersEnsembleDroits({}).EstVide());
  EXPECT_TRUE(OctetsDroitsLisibles(TByteDynArray(32, 0)));
}

// For each kind: the defaults to the record and back give the same bytes;
// the record read for the kind is the defaults themselves (they lie within
// the kind's mask, in the current format).
TEST(DroitsProfil, LesConversionsDesDefautsDeChaqueGenre) {
  for (uint8_t genre : {GA_Admin, GA_Modif, GA_ModifRestreinte, GA_Consult}) {
    SCOPED_TRACE(int(genre));
    const TypeEnsembleDroits defauts = DroitsParDefautDuGenre(genre);
    EXPECT_TRUE(defauts.Contient(Droit::FormatDroitsActuel));
    const TypeDroitsProfil record = EnsembleVersDroitsProfil(defauts);
    EXPECT_EQ(EnsembleDroitsVersOctets(DroitsProfilVersEnsemble(record)), EnsembleDroitsVersOctets(defauts));
    EXPECT_EQ(DroitsDuProfilSelonGenre(genre, defauts), defauts);
    EXPECT_EQ(record, DroitsProfilTelQuel(defauts));
  }
  const TypeDroitsProfil modif = EnsembleVersDroitsProfil(DroitsParDefautDuGenre(GA_Modif));
  EXPECT_TRUE(modif.CreerCours);
  EXPECT_FALSE(modif.EmissionSMS);
  EXPECT_FALSE(modif.ConsultationCours);
  const TypeDroitsProfil consult = EnsembleVersDroitsProfil(DroitsParDefautDuGenre(GA_Consult));
  EXPECT_TRUE(consult.ConsultationCours);
  EXPECT_FALSE(consult.CreerCours);
}

// Sets written before the current format.
TEST(DroitsProfil, LaMiseAJourDesEnsemblesAnciens) {
  // Right 1 alone: exclusive use keeps automatic placement and room
  // distribution; the split rights are granted; not the course rights (no 2).
  const TypeDroitsProfil r = EnsembleVersDroitsProfil(TypeEnsembleDroits::De({Droit::UsageExclusif}));
  std::vector<Droit> attendus = {Droit::UsageExclusif, Droit::PlacementAutomatique, Droit::RepartirSalles,
                                 Droit::FormatDroitsActuel, Droit::ModifierCours, Droit::CreerCursus,
                                 Droit::SupprimerCursus, Droit::ModifierCursus, Droit::VisualisationReservationSalle};
  for (int d = 6; d <= 23; ++d) attendus.push_back(Droit(d));
  TypeDroitsProfil attendu;
  for (Droit d : attendus) attendu.Champ(d) = true;
  EXPECT_EQ(r, attendu);
  EXPECT_FALSE(r.CreerCours);
  EXPECT_FALSE(r.SupprimerCours);

  // The same set in the current format reads as it stands.
  EXPECT_EQ(EnsembleVersDroitsProfil(TypeEnsembleDroits::De({Droit::UsageExclusif, Droit::FormatDroitsActuel})),
            DroitsProfilTelQuel(TypeEnsembleDroits::De({Droit::UsageExclusif, Droit::FormatDroitsActuel})));

  // The former course right gives both new ones.
  const TypeDroitsProfil cours = EnsembleVersDroitsProfil(TypeEnsembleDroits::De({Droit::CreationSuppressionCours}));
  EXPECT_TRUE(cours.CreerCours);
  EXPECT_TRUE(cours.SupprimerCours);
  EXPECT_TRUE(cours.CreationSuppressionCours);
  EXPECT_FALSE(cours.PlacementAutomatique);
}

// What a profile reads of its stored set depends on its kind, the upgrade
// coming before the mask.
TEST(DroitsProfil, LeMasqueDuGenreApresLaMiseAJour) {
  const TypeEnsembleDroits tous = TousLesDroits();
  const TypeDroitsProfil consult = DroitsProfilTelQuel(DroitsDuProfilSelonGenre(GA_Consult, tous));
  EXPECT_FALSE(consult.CreerCours);
  EXPECT_TRUE(consult.ConsultationCours);
  const TypeDroitsProfil modif = DroitsProfilTelQuel(DroitsDuProfilSelonGenre(GA_Modif, tous));
  EXPECT_TRUE(modif.CreerCours);
  EXPECT_FALSE(modif.ConsultationCours);

  // An older consultation set: the rights the upgrade grants are masked
  // away; no create, delete or modify right is read.
  const TypeEnsembleDroits ancien = TypeEnsembleDroits::De({Droit::UsageExclusif, Droit::CreationSuppressionCours,
                                                             Droit::ServicesMatieres});
  for (uint8_t genre : {uint8_t(GA_ModifRestreinte), uint8_t(GA_Consult), uint8_t(9)}) {
    SCOPED_TRACE(int(genre));
    const TypeEnsembleDroits lus = DroitsDuProfilSelonGenre(genre, ancien);
    EXPECT_EQ(lus, TypeEnsembleDroits::De({Droit::ServicesMatieres, Droit::FormatDroitsActuel,
                                           Droit::VisualisationReservationSalle}));
    EXPECT_EQ(lus - MasqueDroitsConsultation(), TypeEnsembleDroits());
  }
  // The same older set for a modification profile: every upgrade right but
  // the consultation one.
  const TypeEnsembleDroits modification = DroitsDuProfilSelonGenre(GA_Modif, ancien);
  EXPECT_TRUE(modification.Contient(Droit::CreerCours));
  EXPECT_TRUE(modification.Contient(Droit::ModifierSalle));
  EXPECT_FALSE(modification.Contient(Droit::VisualisationReservationSalle));
  EXPECT_EQ(DroitsDuProfilSelonGenre(GA_Admin, ancien), modification);
}

// Members no right stands for are kept through every conversion and no
// field reads them.
TEST(DroitsProfil, LesMembresSansDroitSontGardesEtNeDonnentRien) {
  const TypeEnsembleDroits autres = TypeEnsembleDroits::DePlages({{0, 0}, {29, 29}, {75, 99}, {104, 150}, {155, 255}});
  for (uint8_t genre : {GA_Admin, GA_Modif, GA_ModifRestreinte, GA_Consult}) {
    SCOPED_TRACE(int(genre));
    const TypeEnsembleDroits stocke = DroitsParDefautDuGenre(genre) | autres;
    const TypeDroitsProfil record = EnsembleVersDroitsProfil(stocke);
    EXPECT_EQ(record.AutresDroits, autres);
    EXPECT_EQ(DroitsProfilTelQuel(stocke - autres), [&] {
      TypeDroitsProfil sans = record;
      sans.AutresDroits = {};
      return sans;
    }());
    EXPECT_EQ(EnsembleDroitsVersOctets(DroitsProfilVersEnsemble(record)), EnsembleDroitsVersOctets(stocke));
    EXPECT_EQ(DroitsDuProfilSelonGenre(genre, stocke), stocke);
  }
  // An older set of unknown members alone: upgraded, the members kept.
  const TypeDroitsProfil seuls = EnsembleVersDroitsProfil(autres);
  EXPECT_TRUE(seuls.FormatDroitsActuel);
  EXPECT_EQ(seuls.AutresDroits, autres);
  // A record's other members never bring a known right back.
  TypeDroitsProfil faux;
  faux.AutresDroits = TypeEnsembleDroits::De({Droit::CreerCours});
  EXPECT_TRUE(DroitsProfilVersEnsemble(faux).EstVide());
}

TEST(DroitsProfil, LesLibellesDesGenres) {
  EXPECT_EQ(LibelleGenreAutorisation(GA_Admin), QStringLiteral("ADMIN"));
  EXPECT_EQ(LibelleGenreAutorisation(GA_Modif), QStringLiteral("MODIF"));
  EXPECT_EQ(LibelleGenreAutorisation(GA_ModifRestreinte), QStringLiteral("CONSULT"));
  EXPECT_EQ(LibelleGenreAutorisation(GA_Consult), QStringLiteral("CONSULT"));
  EXPECT_TRUE(GenreAutorisationConnu(GA_Consult));
  EXPECT_FALSE(GenreAutorisationConnu(4));
}

}  // namespace droitsprofil_test
}  // namespace ks
