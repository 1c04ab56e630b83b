// The tables of room reservation requests, and the verifier correctors of
// the tables of absences, orals, cancellations and requests.
#include "model/tables/TableKS_DemandeReservation.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/text/RoutinesTexte.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/GenreDisponibilite.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_MotifAbsence.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/testing/BaseRequetesTest.h"

namespace ks {
namespace {

using test::TBaseKSTest;

// A base for requests that keeps the two most used tables at hand. The pointers are read from
// Base, which the inherited part has built before these members are initialised, and they serve
// only as long as the fixture lives. The helpers return the number of the new row and let the
// tables' exceptions through, so a test can wrap a call in EXPECT_THROW.
struct BaseDemandes : test::TBaseRequetesTest {
  TXiDemandeReservation* demandes = Base->XiDemandeReservation();
  TXiRelationDemandeReservationDestinataire* destinataires = Base->XiRelationDemandeReservationDestinataire();

  // Only the name is given; the other fields keep what the record's own declaration gives them.
  uint32_t Utilisateur(const char* ANom) {
    return TBaseKSTest::Creer(Base->XiCopieUtilisateur(), TypeCopieUtilisateur{.Nom = ANom});
  }
  uint32_t Groupe(const char* ANom) {
    return TBaseKSTest::Creer(Base->XiCopieGroupeUtilisateur(), TypeCopieGroupeUtilisateur{.Nom = ANom});
  }
  // The kind and the number go together, since the number alone does not say whether it is a
  // teacher's or a user's. Nothing is checked here, so a test can pass a number that does not
  // exist and see the table refuse it.
  uint32_t Demande(TypeDemandeurDemandeReservation AGenre, uint32_t ADemandeur) {
    return CreerDepuisDefauts(demandes, [&](TypeDemandeReservation& d) {
      d.GenreDemandeur = AGenre;
      d.NumeroDemandeur = ADemandeur;
    });
  }
  // The recipient is a nested pair, the kind first and then the number. As with Demande, a wrong
  // pair goes straight to the table, which decides.
  uint32_t Envoyer(uint32_t ADemande, TypeGenreAdministre AGenre, uint32_t ANumero) {
    return TBaseKSTest::Creer(destinataires,
                              TypeRelationDemandeReservationDestinataire{.NumeroDemandeReservation = ADemande,
                                                                         .Destinataire = {AGenre, ANumero}});
  }
};

// Follows a request from a fresh record to one that has been handled, then finds it again by
// requester, handler, transferring user and course.
TEST(TableKS_DemandeReservation, NouvelleDemandeEtDemandeurs) {
  BaseDemandes b;
  // The clock is set before the record is initialised, because InitialiserNouvelArticle takes the
  // date of the request from it. With a running clock the exact comparison below could not hold.
  b.Horloge.FMaintenant = QDateTime(QDate(2024, 3, 14), QTime(10, 15, 30, 123));
  TypeDemandeReservation d;
  b.demandes->InitialiserNouvelArticle(d);
  EXPECT_EQ(d.EtatDemande, TypeEtatDemandeReservation::tdrDemandeAttente);
  int32_t an, mois, jour, h, m, s, ms;
  // One value holds both the day and the time, so it is decoded twice. The clock above must give
  // 2024, 3, 14 and then 10, 15, 30, 123; comparing the seven parts as one list shows them all
  // when one is wrong.
  DecodeDate(d.DateDemande, an, mois, jour);
  DecodeTime(d.DateDemande, h, m, s, ms);
  EXPECT_EQ((std::vector<int32_t>{an, mois, jour, h, m, s, ms}), (std::vector<int32_t>{2024, 3, 14, 10, 15, 30, 123}))
      << "to the millisecond";
  // A new request has had no answer: the date 0 and the user 0 both mean that nothing has been
  // filled in yet.
  EXPECT_EQ(d.DateReponse, 0);
  EXPECT_EQ(d.TraiteePar, 0u);
  EXPECT_EQ(d.TransfererPar, 0u);

  // The requester's kind chooses the table its number is looked up in.
  const uint32_t prof = b.Ressource(TypeGenreRessource::Professeur, "Dupont");
  const uint32_t utilisateur = b.Utilisateur("Martin");
  const uint32_t parProf = b.Demande(TypeDemandeurDemandeReservation::ddrProfesseur, prof);
  const uint32_t parUtilisateur = b.Demande(TypeDemandeurDemandeReservation::ddrUtilisateur, utilisateur);
  // None of these numbers has a row in the table chosen by its kind. 0 is refused like the others,
  // so a request cannot be without a requester.
  EXPECT_THROW(b.Demande(TypeDemandeurDemandeReservation::ddrProfesseur, prof + 40), EExceptionReferencementInvalide);
  EXPECT_THROW(b.Demande(TypeDemandeurDemandeReservation::ddrUtilisateur, 0), EExceptionReferencementInvalide);
  EXPECT_THROW(b.Demande(TypeDemandeurDemandeReservation::ddrUtilisateur, utilisateur + 1),
               EExceptionReferencementInvalide);
  // The search needs the kind as well as the number: teachers and users are rows of separate
  // tables, and the same number can exist in both.
  EXPECT_EQ(b.demandes->IdentsParDemandeur(prof, TypeDemandeurDemandeReservation::ddrProfesseur),
            (TCardinalDynArray{parProf}));
  EXPECT_EQ(b.demandes->IdentsParDemandeur(utilisateur, TypeDemandeurDemandeReservation::ddrUtilisateur),
            (TCardinalDynArray{parUtilisateur}));

  // Handled by a user, transferred by another, for a course.
  const uint32_t cours = b.CoursPose(0, 2, test::SemainesDeA(1, 10));
  // This is a local copy of the row. It is changed and then written back whole, so the fields not
  // touched here, such as the requester and the date of the request, keep their values.
  TypeDemandeReservation traitee = b.demandes->Lire(parProf);
  // This kind has to be set together with TraiteePar, whose number means nothing without it.
  // TransfererPar is searched below by its number alone.
  traitee.GenreTraiterPar = TypeDemandeurDemandeReservation::ddrUtilisateur;
  traitee.TraiteePar = utilisateur;
  traitee.TransfererPar = utilisateur;
  traitee.NumeroCours = cours;
  b.demandes->ModifierArticle(parProf, traitee);
  EXPECT_EQ(b.demandes->IdentsParTraiteePar(utilisateur, TypeDemandeurDemandeReservation::ddrUtilisateur),
            (TCardinalDynArray{parProf}));
  // The same number under the other kind finds nothing, so the kind does take part in the key.
  EXPECT_TRUE(b.demandes->IdentsParTraiteePar(utilisateur, TypeDemandeurDemandeReservation::ddrProfesseur).empty());
  EXPECT_EQ(b.demandes->IdentsParTransfererPar(utilisateur), (TCardinalDynArray{parProf}));
  EXPECT_EQ(b.demandes->IdentsParCours(cours), (TCardinalDynArray{parProf}));
  // 0 is a key like the others in this lookup and lists the requests that have no course. Both
  // requests started from the same defaults, so giving parProf a course must also have taken it
  // out of the list for 0.
  EXPECT_EQ(b.demandes->IdentsParCours(0), (TCardinalDynArray{parUtilisateur}));
}

TEST(TableKS_RelationDemandeReservationDestinataire, DestinatairesParGenres) {
  BaseDemandes b;
  const uint32_t martin = b.Utilisateur("Martin");
  const uint32_t petit = b.Utilisateur("Petit");
  const uint32_t groupe = b.Groupe("Accueil");
  const uint32_t d1 = b.Demande(TypeDemandeurDemandeReservation::ddrUtilisateur, martin);
  const uint32_t d2 = b.Demande(TypeDemandeurDemandeReservation::ddrUtilisateur, petit);
  using enum TypeGenreAdministre;
  // The group receives d1 between the two users, and petit receives it before martin although
  // martin was created first. Filtering by kind and ordering by row therefore give lists that
  // could not come from the order of the users.
  const uint32_t petitD1 = b.Envoyer(d1, User, petit);
  const uint32_t groupeD1 = b.Envoyer(d1, Grp, groupe);
  const uint32_t martinD1 = b.Envoyer(d1, User, martin);
  const uint32_t martinD2 = b.Envoyer(d2, User, martin);
  // martin has received both d1 and d2, so a user may appear several times. What must stay unique
  // is the pair of request and recipient.
  EXPECT_THROW(b.Envoyer(d1, User, martin), EExceptionCreationImpossible) << "a recipient receives a request once";
  // Grp sends the number to the groups, where groupe + 5 does not exist. In the next call the
  // recipient is valid and the request, 0, is what fails.
  EXPECT_THROW(b.Envoyer(d1, Grp, groupe + 5), EExceptionReferencementInvalide);
  EXPECT_THROW(b.Envoyer(0, User, petit), EExceptionReferencementInvalide);

  // The filter keeps the order of the rows: with User alone, groupeD1 drops out of the middle and
  // the other two stay as they were.
  EXPECT_EQ(b.destinataires->IdentsParDemandeEtGenres(d1, TypeGenresAdministre{User}),
            (TCardinalDynArray{petitD1, martinD1}));
  EXPECT_EQ(b.destinataires->IdentsParDemandeEtGenres(d1, TypeGenresAdministre{User, Grp}),
            (TCardinalDynArray{petitD1, groupeD1, martinD1}))
      << "ascending numbers";
  // An empty set of kinds selects nothing; it does not stand for all kinds.
  EXPECT_TRUE(b.destinataires->IdentsParDemandeEtGenres(d1, TypeGenresAdministre{}).empty());
  // The array starts with an entry that is no recipient of d1, because the call has to replace the
  // content and not add to it. The second call must empty it: d2 was sent to a user only, so Grp
  // matches nothing.
  TypeTableauAdministre recus{{Grp, 9}};
  b.destinataires->DestinatairesParDemandeEtGenres(d1, TypeGenresAdministre{User}, recus);
  // petit comes first because the order is that of the links, petitD1 before martinD1, and not
  // that of the users' creation.
  EXPECT_EQ(recus, (TypeTableauAdministre{{User, petit}, {User, martin}}));
  b.destinataires->DestinatairesParDemandeEtGenres(d2, TypeGenresAdministre{Grp}, recus);
  EXPECT_TRUE(recus.empty());

  // Two lookups accept the same key with its parts in opposite order. The third call shows the
  // miss: petit received d1 but not d2, so the answer is 0.
  EXPECT_EQ(b.destinataires->NumeroParDemandeEtDestinataire(d2, {User, martin}), martinD2);
  EXPECT_EQ(b.destinataires->NumeroParDestinataireEtDemande({User, martin}, d1), martinD1);
  EXPECT_EQ(b.destinataires->NumeroParDemandeEtDestinataire(d2, {User, petit}), 0u);
  EXPECT_EQ(b.destinataires->IdentsParDestinataire({User, martin}), (TCardinalDynArray{martinD1, martinD2}));
  // Here the number comes before the kind, the reverse of the pair used by the other lookups.
  EXPECT_EQ(b.destinataires->IdentsParAdministre(groupe, Grp), (TCardinalDynArray{groupeD1}));
  EXPECT_THROW(b.demandes->SupprimerArticle(d2), Exception) << "a request with a recipient stays";
}

// A single request receives course links, an initial room, sub-families and a course history in
// turn. They all stay in the base, so the last check can show that the request can no longer be
// deleted.
TEST(TableKS_DemandeReservation, LiensSallesSousFamillesEtCoursDemande) {
  BaseDemandes b;
  const uint32_t prof = b.Ressource(TypeGenreRessource::Professeur, "Dupont");
  const uint32_t salle = b.Salle("B12");
  const uint32_t demande = b.Demande(TypeDemandeurDemandeReservation::ddrProfesseur, prof);
  const uint32_t cours = b.CoursPose(0, 2, test::SemainesDeA(1, 10));
  // The request will refer to these links between the course and a resource, not to the course or
  // the room directly, so their numbers are kept.
  const uint32_t lienSalle = b.Lier(cours, salle, test::SemainesDeA(1, 10));
  const uint32_t lienProf = b.Lier(cours, prof, test::SemainesDeA(1, 10));

  // The links of a request, each once, ascending, whatever the order of creation.
  TXiRelationDemandeReservationRelationCours* liens = b->XiRelationDemandeReservationRelationCours();
  // The request is fixed and only the link varies, so a second call with the same link repeats the
  // whole key and is refused.
  const auto couvrir = [&](uint32_t ALien) {
    return TBaseKSTest::Creer(liens, TypeRelationDemandeReservationRelationCours{.NumeroDemandeReservation = demande,
                                                                                 .NumeroRelationCours = ALien});
  };
  couvrir(lienSalle);
  couvrir(lienProf);
  EXPECT_THROW(couvrir(lienProf), EExceptionCreationImpossible);
  // 99 is a leftover that the call must clear. In the same way, the later call with demande + 1
  // must leave an empty array and not the two numbers found before.
  TCardinalDynArray numeros{99};
  liens->NumerosRelationsCoursDeDemande(demande, numeros);
  // The expected order is built with min and max, so the check does not depend on which of the two
  // links got the lower number.
  EXPECT_EQ(numeros, (TCardinalDynArray{std::min(lienSalle, lienProf), std::max(lienSalle, lienProf)}));
  EXPECT_EQ(liens->IdentsParRelationCours(lienProf).size(), 1u);
  liens->NumerosRelationsCoursDeDemande(demande + 1, numeros);
  EXPECT_TRUE(numeros.empty());

  TXiRelationDemandeReservationSalleInitiale* salles = b->XiRelationDemandeReservationSalleInitiale();
  TypeRelationDemandeReservationSalleInitiale s;
  salles->InitialiserNouvelArticle(s);
  // The state comes from the initialisation, not from the caller. The request and the room are set
  // after it, so that it cannot overwrite them.
  EXPECT_EQ(s.EtatRessourceDemande, TypeEtatRessourceDemande::erd_InitialLibre);
  s.NumeroDemandeReservation = demande;
  s.NumeroRessource = salle;
  const uint32_t salleInitiale = salles->CreerArticle(s);
  EXPECT_EQ(salles->IdentsParDemande(demande), (TCardinalDynArray{salleInitiale}));
  EXPECT_EQ(salles->IdentsParRessource(salle), (TCardinalDynArray{salleInitiale}));

  // Sub-families: in sub-family order.
  const uint32_t famille = TBaseKSTest::Creer(b->XiFamille(), TypeFamille{.Nom = "Équipement"});
  // videoprojecteur is created before tableau, while their links to the request are created the
  // other way round. Sub-family order and link order therefore differ.
  const uint32_t videoprojecteur =
      TBaseKSTest::Creer(b->XiSousFamille(), TypeSousFamille{.NumeroFamille = famille, .Nom = "V"});
  const uint32_t tableau =
      TBaseKSTest::Creer(b->XiSousFamille(), TypeSousFamille{.NumeroFamille = famille, .Nom = "T"});
  TXiRelationDemandeReservationSousFamille* sousFamilles = b->XiRelationDemandeReservationSousFamille();
  const uint32_t rTableau = TBaseKSTest::Creer(
      sousFamilles,
      TypeRelationDemandeReservationSousFamille{.NumeroDemandeReservation = demande, .NumeroSousFamille = tableau});
  const uint32_t rVideo =
      TBaseKSTest::Creer(sousFamilles, TypeRelationDemandeReservationSousFamille{.NumeroDemandeReservation = demande,
                                                                                 .NumeroSousFamille = videoprojecteur});
  // rTableau is the older link, yet rVideo comes first: the order is that of the sub-families'
  // numbers. Sorting by name would also have put T before V.
  EXPECT_EQ(sousFamilles->IdentsParDemande(demande), (TCardinalDynArray{rVideo, rTableau}));
  EXPECT_THROW(
      TBaseKSTest::Creer(sousFamilles, TypeRelationDemandeReservationSousFamille{.NumeroDemandeReservation = demande,
                                                                                 .NumeroSousFamille = tableau}),
      EExceptionCreationImpossible);

  // The course as asked: a fresh row's place is 0, not the undefined place.
  TXiDemandeReservationHistoriqueCours* historiques = b->XiDemandeReservationHistoriqueCours();
  TypeDemandeReservationHistoriqueCours h;
  historiques->InitialiserNouvelArticle(h);
  EXPECT_EQ(h.Place, 0);
  EXPECT_EQ(TXiDemandeReservationHistoriqueCours::PlaceIndefinie(), -1);
  h.NumeroDemande = demande;
  // The undefined place has to be written by the caller, because a fresh record holds 0, which is
  // a different value from -1.
  h.Place = TXiDemandeReservationHistoriqueCours::PlaceIndefinie();
  const uint32_t historique = historiques->CreerArticle(h);
  TXiRelationDemandeReservationHistoriqueCoursRessource* ressources =
      b->XiRelationDemandeReservationHistoriqueCoursRessource();
  // The resource is attached to the history row and not to the request itself, so the chain runs
  // from request to history to resource.
  const uint32_t r = TBaseKSTest::Creer(ressources, TypeRelationDemandeReservationHistoriqueCoursRessource{
                                                        .NumeroDemandeReservationHistoriqueCours = historique,
                                                        .NumeroRessource = prof,
                                                        .DomaineRessource = test::SemainesDeA(1, 4)});
  EXPECT_EQ(ressources->IdentsParHistoriqueCours(historique), (TCardinalDynArray{r}));
  // The resource is left out of the record, and the table refuses it although the history row
  // exists: both references are required.
  EXPECT_THROW(TBaseKSTest::Creer(ressources,
                                  TypeRelationDemandeReservationHistoriqueCoursRessource{
                                      .NumeroDemandeReservationHistoriqueCours = historique}),
               EExceptionReferencementInvalide);
  EXPECT_THROW(b.demandes->SupprimerArticle(demande), Exception) << "what hangs on a request keeps it";
}

// The identifiers the SQL export writes come from the enumerations' declared names.
TEST(TypesDemandeReservation, IdentifiantsDesValeurs) {
  // The text is the enumerator's own spelling, prefix included, so renaming an enumerator changes
  // what the export writes.
  EXPECT_EQ(DemandeurDemandeReservationEnChaine(TypeDemandeurDemandeReservation::ddrProfesseur), "ddrProfesseur");
  EXPECT_EQ(DemandeurDemandeReservationEnChaine(TypeDemandeurDemandeReservation::ddrUtilisateur), "ddrUtilisateur");
  // The names are listed in order of value, from 0 for tdrDemandeAttente to 3 for
  // tdrDemandeRefusee. The loop casts each index to the enumeration, so swapping two enumerators
  // makes it fail.
  const QStringList etats{"tdrDemandeAttente", "tdrDemandeAnnulee", "tdrDemandeValidee", "tdrDemandeRefusee"};
  for (int i = 0; i < etats.size(); ++i)
    EXPECT_EQ(EtatDemandeReservationEnChaine(TypeEtatDemandeReservation(i)), etats[i]);
  EXPECT_EQ(EtatLorsDemandeEnChaine(TypeEtatLorsDemande::eld_Problemes), "eld_Problemes");
  EXPECT_EQ(EtatRessourceDemandeEnChaine(TypeEtatRessourceDemande::erd_Affectes), "erd_Affectes");
  EXPECT_EQ(GenreDisponibiliteEnChaine(TypeGenreDisponibilite::GRDisponibilite), "GRDisponibilite");
  // The cast itself is allowed for a value that has no enumerator, and the conversion answers with
  // an empty text instead of throwing.
  EXPECT_EQ(EtatRessourceDemandeEnChaine(TypeEtatRessourceDemande(7)), "") << "a stray stored byte";
}

// Requesters and handlers are resources (teachers) or user copies; every
// reference of these tables finds its target in the base.
TEST(TableKS_DemandeReservation, CarteDesGenresEtReferences) {
  BaseDemandes b;
  // The order of this list matters as much as its content: resources come first and user copies
  // second. If they were swapped, a teacher's number would be looked up among the users.
  const std::vector<TXiClientServeur_*>& tables =
      b->AssocParGenre().Tables(TypeInfo<TypeDemandeurDemandeReservation>());
  // Stops the test before the two indexed reads below if the list does not have one table for each
  // of the two kinds.
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0], static_cast<TXiClientServeur_*>(b->XiRessource()));
  EXPECT_EQ(tables[1], static_cast<TXiClientServeur_*>(b->XiCopieUtilisateur()));
  // The lists are held by address, which works because ReferencesEnAttente returns a reference.
  // The fixture has to outlive this vector, as it does here.
  const std::vector<std::pair<const char*, const QStringList*>> enAttente{
      {"MotifAbsence", &b->XiMotifAbsence()->ReferencesEnAttente()},
      {"AbsenceEleve", &b->XiAbsenceEleve()->ReferencesEnAttente()},
      {"Appel", &b->XiAppel()->ReferencesEnAttente()},
      {"Oral", &b->XiOral()->ReferencesEnAttente()},
      {"RelationOralEleve", &b->XiRelationOralEleve()->ReferencesEnAttente()},
      {"AnnulationCours", &b->XiAnnulationCours()->ReferencesEnAttente()},
      {"RelationLogisticienSalle", &b->XiRelationLogisticienSalle()->ReferencesEnAttente()},
      {"DemandeReservation", &b->XiDemandeReservation()->ReferencesEnAttente()},
      {"HistoriqueCoursRessource", &b->XiRelationDemandeReservationHistoriqueCoursRessource()->ReferencesEnAttente()}};
  // A list that is not empty is printed after the name of its table, so the failure tells which
  // references found no target. The loop goes on after a failure and still checks the remaining
  // tables.
  for (const auto& [table, liste] : enAttente)
    EXPECT_TRUE(liste->isEmpty()) << table << ": " << liste->join(", ").toStdString();
}

// The correctors of each table, in declaration order. A lost author of an
// absence or a cancellation, and a lost handler or calendar period of a
// request, write 0: those rows are kept.
TEST(TableKS_AbsencesEtDemandes, CorrecteursDesVerificateurs) {
  // The short names keep the expected lists readable. S removes the row whose reference is lost,
  // while Z keeps the row and writes 0 in the field.
  constexpr auto S = TypeCorrectionSchema::ccSuppression;
  constexpr auto Z = TypeCorrectionSchema::ccZero;
  // P and T are corrections of their own, neither a deletion nor a 0. In the lists below P goes
  // only with the ponderation fields and T only with NumeroTypologie.
  constexpr auto P = TypeCorrectionSchema::ccPonderationInitiale;
  constexpr auto T = TypeCorrectionSchema::ccTypologieInitiale;
  using L = std::vector<std::pair<QString, TypeCorrectionSchema>>;
  // The correction depends on the table and not on the field's name: a lost NumeroCours writes 0
  // in a cancellation but deletes the row of an Appel. A name with a dot, such as
  // Modifiant.Numero, reaches a field inside a nested record. An empty list, as for
  // TXiMotifAnnulation, requires that the table has no corrector at all. A new corrector has to be
  // added here at the place where its table declares it.
  const std::vector<std::pair<const TSchemaTable*, L>> attendus{
      {&TXiAbsenceEleve_Base::Schema(),
       {{"NumeroEleve", S},
        {"NumeroMotifAbsence", Z},
        {"NumeroLettreTypeEleve", Z},
        {"NumeroLettreTypeResponsable", Z},
        {"NumeroLettreTypeTuteur", Z},
        {"NumeroLettreTypeMaitreDeStage", Z},
        {"NumeroLettreTypeResponsableDeStage", Z},
        {"NumeroSMSTypeEleve", Z},
        {"NumeroSMSTypeResponsable", Z},
        {"Modifiant.Numero", Z}}},
      {&TXiAnnulationCours_Base::Schema(),
       {{"NumeroCours", Z},
        {"NumeroMatiere", S},
        {"NumeroTypologie", T},
        {"NumeroSite", Z},
        {"NumeroPonderationAvantApport", P},
        {"NumeroPonderationApresApport", P},
        {"NumeroPonderationT2", P},
        {"NumeroMotifAnnulation", S},
        {"Modifiant.Numero", Z}}},
      {&TXiAppel_Base::Schema(), {{"NumeroCours", S}}},
      {&TXiDemandeReservation_Base::Schema(),
       {{"NumeroDemandeur", S},
        {"NumeroSite", Z},
        {"NumeroPeriodeCalendrier", Z},
        {"TraiteePar", Z},
        {"NumeroCours", Z},
        {"TransfererPar", Z}}},
      {&TXiDemandeReservationHistoriqueCours_Base::Schema(),
       {{"NumeroDemande", S}, {"NumeroTypologie", T}, {"NumeroMatiere", S}}},
      {&TXiMotifAbsence_Base::Schema(),
       {{"LettreTypeEleve", Z}, {"LettreTypeResponsable", Z}, {"SMSTypeEleve", Z}, {"SMSTypeResponsable", Z}}},
      {&TXiMotifAnnulation_Base::Schema(), {}},
      {&TXiOral_Base::Schema(), {{"NumeroCours", S}, {"NumeroLettreType", Z}}},
      {&TXiRelationAnnulationCoursRessource_Base::Schema(), {{"NumeroAnnulationCours", S}, {"NumeroRessource", S}}},
      {&TXiRelationDemandeReservationDestinataire_Base::Schema(),
       {{"NumeroDemandeReservation", S}, {"Destinataire.NumeroAdministre", S}}},
      {&TXiRelationDemandeReservationHistoriqueCoursRessource_Base::Schema(),
       {{"NumeroDemandeReservationHistoriqueCours", S}, {"NumeroRessource", S}}},
      {&TXiRelationDemandeReservationRelationCours_Base::Schema(),
       {{"NumeroDemandeReservation", S}, {"NumeroRelationCours", S}}},
      {&TXiRelationDemandeReservationSalleInitiale_Base::Schema(),
       {{"NumeroDemandeReservation", S}, {"NumeroRessource", S}}},
      {&TXiRelationDemandeReservationSousFamille_Base::Schema(),
       {{"NumeroDemandeReservation", S}, {"NumeroSousFamille", S}}},
      {&TXiRelationLogisticienSalle_Base::Schema(), {{"NumeroLogisticien", S}, {"NumeroSalle", S}}},
      {&TXiRelationOralEleve_Base::Schema(), {{"NumeroOral", Z}, {"NumeroEleve", S}}}};
  for (const auto& [schema, attendu] : attendus) {
    L lus;
    // Only the field and the correction are copied, so these are the two parts of a corrector that
    // the test compares.
    for (const TCorrecteurSchema& c : schema->Correcteurs) lus.emplace_back(c.Champ, c.Correction);
    // Comparing whole lists catches a missing, an extra or a moved corrector in one check, with no
    // need to compare the sizes first. The class name in the message tells which table failed.
    EXPECT_EQ(lus, attendu) << schema->Classe.toStdString();
  }
}

}  // namespace
}  // namespace ks
