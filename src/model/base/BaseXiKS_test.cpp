/*
 * Builds planning bases in memory and checks what their construction promises: the table order,
 * the kind maps, the parameter sets, the return to defaults after emptying, and the program-wide
 * base pointer. Most tests go through the fixture TBaseKSTest, where the arrow reaches the
 * planning base itself and the dot reaches the test parameter sets and the journal in which they
 * note their creation and resets. Two tests call NouvelleBaseXiKS directly, with no sets' maker,
 * to cover a base whose parameter slots are all nil. Each test makes its own base, so the global
 * pointer is the one piece of state here that outlives a test, and its test sets it back to nil.
 */
#include "model/base/BaseXiKS.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "core/text/RoutinesTexte.h"
#include "database/xi/XiClientServeur.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/parametres/ParametresKS_IndispoParDefaut.h"
#include "model/sql/TextesCours.h"
#include "model/tables/Administre.h"
#include "model/tables/GenreFamilles.h"
#include "model/tables/GenreTableHistorique.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TypesDemandeReservation.h"
#include "model/tables/TypesMessages.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_TrajetSite.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_PanneauLumineux.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/testing/BaseKSTest.h"
#include "model/calendrier/Calendrier.h"

namespace ks {
namespace {

// The planning's 148 tables in their order.
const QStringList& OrdreTablesKSAttendu() {
  // The list is written out by hand, not drawn from ListeTablesKS.def, so a table that moves,
  // disappears or is added makes the order test fail. The position in the list is the table's
  // index in the base. The order follows dependencies, not the alphabet: TXiPays stands just ahead
  // of TXiLieu because the places keep the countries. A new table needs its name entered here at
  // its own rank, and the count of 148 raised with it.
  static const QStringList ordre{"TXiActiviteEntreprise",
                                 "TXiAssurance",
                                 "TXiAutorisationProfesseur",
                                 "TXiAvantageEnNature",
                                 "TXiCalendrierNotationHistorique",
                                 "TXiCivilite",
                                 "TXiCopieGroupeUtilisateur",
                                 "TXiCopieUtilisateur",
                                 "TXiCalendrier",
                                 "TXiCalendrierNotation",
                                 "TXiCoutHoraire",
                                 "TXiCursus",
                                 "TXiDecision",
                                 "TXiEleveHistorique",
                                 "TXiEntete",
                                 "TXiFamille",
                                 "TXiFichierExterne",
                                 "TXiFonctionDansEntreprise",
                                 "TXiFormatImpression",
                                 "TXiGenreEtablissement",
                                 "TXiEtablissement",
                                 "TXiGenreNotation",
                                 "TXiJourFerie",
                                 "TXiLibelleMatiereCursus",
                                 "TXiLienParente",
                                 "TXiSolamir",
                                 "TXiMailType",
                                 "TXiMatiere",
                                 "TXiModaliteAdmission",
                                 "TXiModificationTraduction",
                                 "TXiModule",
                                 "TXiMatiereCursus",
                                 "TXiMotifAnnulation",
                                 "TXiMotifCotisation",
                                 "TXiMutuelle",
                                 "TXiPanneauLumineux",
                                 "TXiInfoAfficheePanneauLumineux",
                                 "TXiPays",
                                 "TXiLieu",
                                 "TXiPeriode",
                                 "TXiPeriodeNotation",
                                 "TXiPeriodeNotationHistorique",
                                 "TXiPersonnel",
                                 "TXiPonderation",
                                 "TXiProfession",
                                 "TXiProvince",
                                 "TXiEleve",
                                 "TXiEntreprise",
                                 "TXiMaitreDeStage",
                                 "TXiPublicationSurInternet",
                                 "TXiRapportDImport",
                                 "TXiRegroupementCours",
                                 "TXiRelationCursusModule",
                                 "TXiRelationMatieres",
                                 "TXiRessourceHistorique",
                                 "TXiServiceNotation",
                                 "TXiDevoir",
                                 "TXiNoteDEleve",
                                 "TXiRelationPeriodeNotationServiceNotation",
                                 "TXiAppreciation",
                                 "TXiRelationEleveServiceNotation",
                                 "TXiRelationServiceNotationGenreNotation",
                                 "TXiRelationServicesNotation",
                                 "TXiServiceNotationHistorique",
                                 "TXiRelationHistoriquePeriodeNotationServiceNotation",
                                 "TXiSignature",
                                 "TXiMaquetteBulletin",
                                 "TXiMaquetteReleve",
                                 "TXiSite",
                                 "TXiSituation",
                                 "TXiResponsable",
                                 "TXiRelationEleveResponsable",
                                 "TXiSourceImportAuto",
                                 "TXiSousFamille",
                                 "TXiStatutProfesseur",
                                 "TXiRessource",
                                 "TXiAuthentifiant",
                                 "TXiDisponibiliteRessource",
                                 "TXiDocumentJoint",
                                 "TXiLettreType",
                                 "TXiLettreEnvoyee",
                                 "TXiLiensPartie",
                                 "TXiModuleNotation",
                                 "TXiModuleNotationHistorique",
                                 "TXiPartition",
                                 "TXiProgramme",
                                 "TXiProgrammeContenu",
                                 "TXiProtectionRessource",
                                 "TXiQuotitesProfesseur",
                                 "TXiRelationCoordinateurPromotion",
                                 "TXiRelationCoutProfesseur",
                                 "TXiRelationDevoirRessourcePeriodeNotation",
                                 "TXiRelationDocumentJoint",
                                 "TXiRelationEleveRessourcePeriodeNotation",
                                 "TXiRelationHistoriquePeriodeNotationModuleNotation",
                                 "TXiRelationHistoriqueRessourceEleve",
                                 "TXiMoyenneHistorique",
                                 "TXiRelationHistoriqueRessourcePeriodeNotation",
                                 "TXiRelationHistoriqueServiceNotationModuleNotation",
                                 "TXiRelationLogisticienSalle",
                                 "TXiRelationPanneauLumineuxRessource",
                                 "TXiRelationPeriodeNotationModuleNotation",
                                 "TXiRelationProfesseurDiplome",
                                 "TXiRelationProgrammeRessource",
                                 "TXiRelationRessourceEleve",
                                 "TXiRelationRessourceMatiere",
                                 "TXiRelationRessourcePartition",
                                 "TXiRelationRessourcePeriodeNotation",
                                 "TXiRelationRessources",
                                 "TXiRelationRessourceServiceNotation",
                                 "TXiRelationServiceNotationModuleNotation",
                                 "TXiRessourceCursus",
                                 "TXiSMSType",
                                 "TXiMotifAbsence",
                                 "TXiAbsenceEleve",
                                 "TXiSMSEnvoye",
                                 "TXiStage",
                                 "TXiDatesDeStage",
                                 "TXiDocumentDeStage",
                                 "TXiRelationStageAvantageEnNature",
                                 "TXiTrajetSite",
                                 "TXiTypologieCours",
                                 "TXiApportCursus",
                                 "TXiCours",
                                 "TXiRelationParenteCours",
                                 "TXiAnnulationCours",
                                 "TXiAppel",
                                 "TXiDemandeReservation",
                                 "TXiDemandeReservationHistoriqueCours",
                                 "TXiDisponibiliteCours",
                                 "TXiModeleCours",
                                 "TXiOral",
                                 "TXiPersonnalisationCursus",
                                 "TXiProtectionCours",
                                 "TXiProtectionModeleCours",
                                 "TXiRelationAnnulationCoursRessource",
                                 "TXiRelationCours",
                                 "TXiRelationCoursCursus",
                                 "TXiRelationDemandeReservationDestinataire",
                                 "TXiRelationDemandeReservationHistoriqueCoursRessource",
                                 "TXiRelationDemandeReservationRelationCours",
                                 "TXiRelationDemandeReservationSalleInitiale",
                                 "TXiRelationDemandeReservationSousFamille",
                                 "TXiRelationFamille",
                                 "TXiRelationModeleCoursFamille",
                                 "TXiRelationOralEleve",
                                 "TXiURL",
                                 "TXiRelationURLProgrammeContenu"};
  return ordre;
}

// Walks the whole base by index and checks that the three ways of finding a table (by index, by
// type, by class name) agree on the same object. It then samples the typed accessors and the links
// between tables.
TEST(BaseXiKS, ChaqueTableUneFoisDansLOrdreDeLaBase) {
  test::TBaseKSTest base;
  const QStringList& ordre = OrdreTablesKSAttendu();
  // The two size checks stop the test before the loop, so that an index valid in the expected list
  // is valid in the base too. The first also catches a name lost or doubled while the list is
  // edited.
  ASSERT_EQ(ordre.size(), 148);
  ASSERT_EQ(base->NombreTables(), ordre.size());
  for (int i = 0; i < ordre.size(); ++i) {
    TXiClientServeur_* table = base->GetTableFromIndex(i);
    // The index is printed on failure. One table inserted too early shifts all those after it, so
    // the first index reported is the place to look at.
    EXPECT_EQ(table->ClassType().ClassName(), ordre[i]) << i;
    // Looking the table up by its own type must give back the very same pointer. Two tables
    // registered under one class would fail here for at least one of them.
    EXPECT_EQ(base->GetTableFromType(table->ClassType()), table) << ordre[i].toStdString();
    EXPECT_EQ(TableDeNomClasse(&*base, ordre[i]), table);
  }
  // The accessors read fields of the base, while the lookup by class asks the engine. Comparing
  // the two shows that the field was filled with the registered table and not left nil.
  EXPECT_EQ(base->XiLieu(), base->GetTableDeClasse<TXiLieu>());
  EXPECT_EQ(base->XiSite(), base->GetTableDeClasse<TXiSite>());
  EXPECT_EQ(base->XiTrajetSite(), base->GetTableDeClasse<TXiTrajetSite>());
  // The journeys keep the sites, the places the countries, all built before them.
  EXPECT_EQ(base->XiLieu()->TableGardee(0), static_cast<TXiClientServeur_*>(base->XiPays()));
  // References are declared once all the tables exist, so after the build the places have none
  // still waiting for its target table.
  EXPECT_TRUE(base->XiLieu()->ReferencesEnAttente().isEmpty());
  // Slot 0 is the first table that the journeys keep. TXiSite comes well before TXiTrajetSite in
  // the order, which is what lets the journeys receive it already built.
  EXPECT_EQ(base->XiTrajetSite()->TableGardee(0), base->XiSite());
  EXPECT_EQ(base->NombreRequetes(), 39 + 27);  // the query objects and the display queries, checked with them
  EXPECT_EQ(base->Option(), 0);
}

// Each kind of family element maps to its table; the kinds whose table is
// not built yet map to nil (their references accept any number meanwhile).
TEST(BaseXiKS, LaCarteDesGenresDeFamilles) {
  // The vector of a kind is indexed by the numeric value of the enumeration, hence the casts to
  // size_t. For example, GF_Eleves is value 3 and GF_Calendriers the last one, 13, which gives the
  // 14 entries.
  test::TBaseKSTest base;
  const std::vector<TXiClientServeur_*>& tables = base->AssocParGenre().Tables(TypeInfo<TypeGenreFamilles>());
  // Fatal on purpose of the lines below: they index the vector without a bounds check, so a
  // shorter map must end the test here.
  ASSERT_EQ(tables.size(), 14u);
  EXPECT_EQ(tables[std::size_t(TypeGenreFamilles::GF_Matieres)], base->XiMatiere());
  EXPECT_EQ(tables[std::size_t(TypeGenreFamilles::GF_Calendriers)], base->XiCalendrier());
  // Several kinds may share one table: teachers and rooms both live in the resources. The map
  // therefore goes from kind to table, and a table alone doesn't tell the kind.
  EXPECT_EQ(tables[std::size_t(TypeGenreFamilles::GF_Professeurs)], base->XiRessource());
  EXPECT_EQ(tables[std::size_t(TypeGenreFamilles::GF_Salles)], base->XiRessource());
  EXPECT_EQ(tables[std::size_t(TypeGenreFamilles::GF_Cours)], base->XiCours());
  EXPECT_EQ(tables[std::size_t(TypeGenreFamilles::GF_Eleves)], base->XiEleve());
  EXPECT_EQ(tables[std::size_t(TypeGenreFamilles::GF_PanneauLumineux)], base->XiPanneauLumineux());
  EXPECT_EQ(tables[std::size_t(TypeGenreFamilles::GF_CalendriersNotation)], base->XiCalendrierNotation());
  EXPECT_EQ(tables[std::size_t(TypeGenreFamilles::GF_PeriodesNotation)], base->XiPeriodeNotation());
}

// Every value of the nine kind enumerations has its table, by class name.
TEST(BaseXiKS, ChaqueValeurDesNeufGenresASaTable) {
  test::TBaseKSTest base;
  // One row for each kind enumeration, with the class names in the order of its values. Repeated
  // names are meant: the six values of TypeGenreRessource all lead to TXiRessource. A value added
  // to an enumeration needs its table added at the same rank here.
  const struct {
    const TTypeInfo* Genre;
    QStringList Tables;
  } cas[] = {
      {TypeInfo<TypeDemandeurDemandeReservation>(), {"TXiRessource", "TXiCopieUtilisateur"}},
      {TypeInfo<TypeGenreApport>(), {"TXiCursus", "TXiModule"}},
      {TypeInfo<TypeGenreFamilles>(),
       {"TXiMatiere", "TXiRessource", "TXiRessource", "TXiEleve", "TXiRessource", "TXiCursus", "TXiModule", "TXiCours",
        "TXiEntreprise", "TXiMaitreDeStage", "TXiPeriodeNotation", "TXiPanneauLumineux", "TXiCalendrierNotation",
        "TXiCalendrier"}},
      {TypeInfo<TypeGenreConnexion>(),
       {"TXiEleve", "TXiPersonnel", "TXiRessource", "TXiRessource", "TXiPanneauLumineux", "TXiResponsable"}},
      {TypeInfo<TypeGenreAdministre>(), {"TXiCopieGroupeUtilisateur", "TXiCopieUtilisateur"}},
      {TypeInfo<TypeGenreRessource>(),
       {"TXiRessource", "TXiRessource", "TXiRessource", "TXiRessource", "TXiRessource", "TXiRessource"}},
      {TypeInfo<TypeGenreIndividu>(),
       {"TXiRessource", "TXiEleve", "TXiResponsable", "TXiPersonnel", "TXiEntreprise", "TXiMaitreDeStage"}},
      {TypeInfo<TypeGenreModifiant>(), {"TXiCopieUtilisateur", "TXiRessource"}},
      {TypeInfo<TypeGenreTableHistorique>(),
       {"TXiEleve", "TXiEleveHistorique", "TXiRessource", "TXiRessourceHistorique"}},
  };
  for (const auto& c : cas) {
    // The rows share the same assertions, so the enumeration's name is attached to each failure to
    // tell which row it came from.
    SCOPED_TRACE(c.Genre->Nom.toStdString());
    const std::vector<TXiClientServeur_*>& tables = base->AssocParGenre().Tables(c.Genre);
    // The map must have as many entries as the enumeration has names, and the row as many as the
    // map. The first check catches a value added without a table; the second keeps the index into
    // the row within range in the loop below.
    ASSERT_EQ(int(tables.size()), c.Genre->NomsEnum.size());
    ASSERT_EQ(int(tables.size()), c.Tables.size());
    for (std::size_t v = 0; v < tables.size(); ++v) {
      // Must come before the class name is read, since that call goes through the pointer. Being
      // fatal, a nil entry ends the whole test, and the later rows are then not checked.
      ASSERT_NE(tables[v], nullptr) << v;
      EXPECT_EQ(tables[v]->ClassName(), c.Tables[int(v)]) << v;
    }
  }
  // A modifier of kind dmRessource resolves in the resources, dmUtilisateur in the user copies.
  EXPECT_EQ(base->AssocParGenre().Tables(TypeInfo<TypeGenreModifiant>())[1], base->XiRessource());
  EXPECT_EQ(base->AssocParGenre().Tables(TypeInfo<TypeGenreModifiant>())[0], base->XiCopieUtilisateur());
}

// The families read the configuration the base was made with; without one the mode is off.
TEST(BaseXiKS, LesFamillesLisentLaConfiguration) {
  // The same family record is created in two bases, one with a configuration set and one without,
  // so that the difference in the answers comes from the configuration.
  test::TBaseKSTest base;
  ASSERT_NE(base->ConfigurationModele(), nullptr);
  TypeFamille f{.Nom = "CFA"};
  const uint32_t cfa = base->XiFamille()->CreerArticle(f);
  // The flag is set after the family was created and the table still sees it, so the mode is read
  // from the configuration set when asked, not copied when the base is built. Once it is on, this
  // family can no longer be deleted.
  base.Configuration()->FCFAActive = true;
  EXPECT_TRUE(base->XiFamille()->CFAActive());
  EXPECT_FALSE(base->XiFamille()->ArticleSupprimable(cfa));

  // With no maker the configuration slot stays nil. The family table must then take the mode as
  // off, and the same record becomes deletable.
  std::unique_ptr<TBaseXiKS> sans = NouvelleBaseXiKS(0, nullptr, nullptr);
  EXPECT_EQ(sans->ConfigurationModele(), nullptr);
  const uint32_t autre = sans->XiFamille()->CreerArticle(f);
  EXPECT_FALSE(sans->XiFamille()->CFAActive());
  EXPECT_TRUE(sans->XiFamille()->ArticleSupprimable(autre));
}

// The journal receives one line for each set as it is made, so comparing it whole checks the
// order, and also that no set is missing or made twice.
TEST(BaseXiKS, LesJeuxDeParametresSontCreesDansLOrdre) {
  test::TBaseKSTest base;
  // All 20 slots are filled in the fixture. That is why the engine's index and the slot's value
  // coincide in the loop below; a slot left nil is not counted by the engine, as the base without
  // a maker shows with its count of 0.
  ASSERT_EQ(base->NombreParametres(), int32_t(NombreParametresKS));
  QStringList attendu;
  for (std::size_t i = 0; i < NombreParametresKS; ++i) {
    const auto genre = TypeParametresKS(i);
    attendu << NomClasseParametresKS(genre) + " cree";
    EXPECT_EQ(base->GetParametresBaseFromIndex(int32_t(i)), base->Parametres(genre));
    // The default unavailabilities are the base's own lists, not a test set.
    if (genre != TypeParametresKS::pkIndispoParDefaut) EXPECT_EQ(base.Parametres(genre)->Genre(), genre);
  }
  EXPECT_EQ(base.Journal(), attendu);
  EXPECT_EQ(NomClasseParametresKS(TypeParametresKS::pkLibelleHeure), "TParametresLibelleHeure");
  EXPECT_EQ(NomClasseParametresKS(TypeParametresKS::pkArchivage), "TParametresArchivage");
  // The time set's grid is the fixture's.
  ITempsGrille* temps = base->ParametresTemps();
  ASSERT_NE(temps, nullptr);
  // The fixture's grid starts on Monday 5 January 2015 with 40 places a day, figures different
  // from the defaults of a new base (20 places a day). Reading them through ITempsGrille shows
  // that the base hands out the fixture's own time set.
  EXPECT_EQ(temps->PremiereDate(), EncodeDate(2015, 1, 5));
  EXPECT_EQ(temps->GetPlacesParJour(), 40);
}

TEST(BaseXiKS, SansFabriqueAucunJeuDeParametres) {
  // The option 3 is an arbitrary non-zero value, so that reading it back can't be confused with a
  // default of 0.
  std::unique_ptr<TBaseXiKS> base = NouvelleBaseXiKS(3, nullptr, nullptr);
  EXPECT_EQ(base->NombreParametres(), 0);
  EXPECT_EQ(base->ParametresTemps(), nullptr);
  EXPECT_EQ(base->Option(), 3);
  // Every slot is nil here, so the return to defaults has to skip the sets that are absent, the
  // time parameters included.
  EXPECT_NO_THROW(base->InitialiserValeursParDefaut());
}

// Emptying a base: the time grid from the Monday nearest today, Monday to
// Saturday, 20 places a day; every other set to its defaults in order; the
// SQL import settings untouched.
TEST(BaseXiKS, ApresVidageLesParametresRepartentDesDefauts) {
  test::TBaseKSTest base(QDate(2024, 3, 14));  // a Thursday: Monday the 11th is nearer than the 18th
  // The default unavailabilities are the base's own lists (not a test set).
  const auto estTest = [](TypeParametresKS AGenre) { return AGenre != TypeParametresKS::pkIndispoParDefaut; };
  // Each test set is given 7, a value that is not its default, so that a set put back (0) can be
  // told from one left alone (7).
  for (std::size_t i = 0; i < NombreParametresKS; ++i)
    if (estTest(TypeParametresKS(i))) base.Parametres(TypeParametresKS(i))->SetValeur(7);
  // Any pattern other than the default would do: 31 sets bits 0 to 4, whereas the expected 126
  // sets bits 1 to 6.
  base.Temps()->FJoursOuvres.SetValeur(31);
  // Drops the creation lines. The journal is compared whole further down, so it must hold nothing
  // but what the emptying writes.
  base.Journal().clear();

  // The same order as in real use: the tables are emptied first, then the parameters go back to
  // their defaults. The test makes both calls itself because no persisted base is there to chain
  // them.
  base->ViderBase();
  base->InitialiserValeursParDefaut();

  test::TParametresTempsKSTest* temps = base.Temps();
  EXPECT_EQ(temps->PremiereDate(), EncodeDate(2024, 3, 11));
  // 126 is 2 + 4 + 8 + 16 + 32 + 64, six bits for the six days from Monday to Saturday, with bit 0
  // clear.
  EXPECT_EQ(temps->JoursOuvres().GetValeur(), 126);
  EXPECT_EQ(temps->GetPlacesParHeure(), 2);
  // 2 places an hour over 10 hours give the 20 places.
  EXPECT_EQ(temps->GetPlacesParJour(), 20);
  // The time set comes first and through a call of its own, hence a different wording from the
  // "defaut" lines of the other sets.
  QStringList attendu{"TParametresTemps ReinitialiserParDefaut"};
  for (TypeParametresKS p : ReinitialisationParametresKS())
    if (estTest(p)) attendu << NomClasseParametresKS(p) + " defaut";
  EXPECT_EQ(base.Journal(), attendu);
  // 20 sets less the time and SQL import ones leave 18; the default unavailabilities write no
  // line, which leaves 17, and the line of the time set brings the total back to 18.
  EXPECT_EQ(attendu.size(), 18);
  // The expected list is built from ReinitialisationParametresKS(), so it would follow a change
  // made there. Naming the first set after the time parameters and the last one pins both ends of
  // that order independently.
  EXPECT_EQ(attendu[1], "TParametresLibelleHeure defaut");
  EXPECT_EQ(attendu.last(), "TParametresNotation defaut");
  for (std::size_t i = 0; i < NombreParametresKS; ++i) {
    const auto genre = TypeParametresKS(i);
    if (!estTest(genre)) continue;
    // Two sets keep their 7 for different reasons: the SQL import settings are not reset at all,
    // while the time set had its grid reset, which leaves this test value alone.
    const int32_t attenduValeur = genre == TypeParametresKS::pkImportSQL || genre == TypeParametresKS::pkTemps ? 7 : 0;
    EXPECT_EQ(base.Parametres(genre)->Valeur(), attenduValeur) << NomClasseParametresKS(genre).toStdString();
  }
  // This set is left out of the journal and of the value checks, so its lists are looked at
  // directly. The slot gives the common base type, and the cast reaches the concrete class.
  auto* indispos = dynamic_cast<TParametresIndispoParDefaut*>(base->Parametres(TypeParametresKS::pkIndispoParDefaut));
  ASSERT_TRUE(indispos);
  EXPECT_TRUE(indispos->GetIndispoParDefautProfesseur().empty());
  EXPECT_TRUE(indispos->GetVoeuParDefautClasse().empty());
}

// The pointer is shared by the whole process, so the first check also relies on no earlier test
// having left a base in it.
TEST(BaseXiKS, LaBaseGlobaleEstCelleQuOnDefinit) {
  EXPECT_EQ(BaseXiKSGlobale(), nullptr);
  test::TBaseKSTest base;
  // Only the address is lent: the fixture still owns the base and frees it at the end of the test.
  DefinirBaseXiKSGlobale(base.Base.get());
  EXPECT_EQ(BaseXiKSGlobale(), base.Base.get());
  // Has to happen while the fixture is still alive. Otherwise the global pointer would go on
  // designating a freed base in the tests that follow.
  DefinirBaseXiKSGlobale(nullptr);
  EXPECT_EQ(BaseXiKSGlobale(), nullptr);
}

}  // namespace
}  // namespace ks
