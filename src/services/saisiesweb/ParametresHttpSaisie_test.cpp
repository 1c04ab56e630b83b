// One web entry's request: its report and messages, the cancellation a
// handler's Traiter swallows, Verifier's texts; the web rights of a teacher
// (his profile's web section, the attachment sizes) and of an
// administrative group (a consultation group, rights one by one); who may
// change a course or a cancelled course from which space, and which course
// is protected for whom, on the planning test base.
#include "services/saisiesweb/ParametresHttpSaisie.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/DroitsProfil.h"
#include "services/saisiesweb/HttpSaisie.h"
#include "services/saisiesweb/ResultatSaisieHttp.h"
#include "services/saisiesweb/XmlDonnee.h"

namespace ks {
namespace parametres_http_saisie_test {

using test::TBaseKSTest;
using RI = TypeHttpRessourceInternet;
using E = TypeHttpEspace;

// Parse gives null for anything but a JSON object and the constructor accepts null, so a mistyped
// literal would not fail here: it would become an entry without data.
std::unique_ptr<TParametresHttpSaisie> Requete(const char* ATexte) {
  return std::make_unique<TParametresHttpSaisie>(TJSONUtilitaire::Parse(QString::fromUtf8(ATexte)));
}

TEST(ParametresHttpSaisie, RapportEtMessages) {
  auto p = Requete(R"({"InfosSaisie":{}})");
  // The root is a valid object but has no "donnees", so only the data pointer is null.
  EXPECT_EQ(p->JSONParametres(), nullptr);
  QString texte;
  // The getters accept a null object and answer false, which lets a handler read its data without
  // first checking that there is any.
  EXPECT_FALSE(TJSONUtilitaire::GetString(p->JSONParametres(), QStringLiteral("a"), texte));
  EXPECT_EQ(TJSONUtilitaire::ToStr(&p->JSONRapport()), QStringLiteral(R"({"Reponse":{}})"));
  TJSONUtilitaire::SetCardinal(p->JSONReponse(), QStringLiteral("n"), 4);
  // The three calls cover the three shapes: an empty label leaves out "L", a negative kind leaves
  // out "G", and null appends nothing, so the array ends with two messages and not three.
  p->AjouterMessageErreur(3, QString());
  p->AjouterMessageErreur(-1, QStringLiteral("texte"));
  p->AjouterMessageErreur(nullptr);
  EXPECT_EQ(TJSONUtilitaire::ToStr(&p->JSONRapport()),
            QStringLiteral(R"({"Reponse":{"n":4},"Messages_Erreur":[{"G":3},{"L":"texte"}]})"));
  // The rights of a new request.
  TypeDroitsUtilisateurHttp init;
  // Equality with a fresh Init shows that the constructor adds no right of its own. It would still
  // hold if Init itself changed, so the checks below also pin some of its values, among them two
  // that start as true.
  init.Init();
  EXPECT_EQ(p->DroitsUtilisateur, init);
  EXPECT_TRUE(init.AutoriserReservationSalleSiSalleOccupe);
  EXPECT_TRUE(init.LimiterSaisieAbsences);
  EXPECT_EQ(init.EtatPourCoursPoseManuellement, TypeEtatCours::Pose);
  EXPECT_FALSE(init.AutoriserCreationCours);

  auto d = Requete(R"({"donnees":{"a":"x"}})");
  ASSERT_NE(d->JSONParametres(), nullptr);
  EXPECT_TRUE(TJSONUtilitaire::GetString(d->JSONParametres(), QStringLiteral("a"), texte));
  // A nil root reads as an entry without data.
  TParametresHttpSaisie vide(nullptr);
  // With no root there is nothing to search for "donnees", and both accessors give null instead of
  // failing.
  EXPECT_EQ(vide.JSONParametres(), nullptr);
  EXPECT_EQ(vide.JSONRacineParametres(), nullptr);
}

// A handler that does what the test tells it.
class THttpSaisieEssai : public THttpSaisie {
  KS_CLASSE(THttpSaisieEssai, THttpSaisie)
 public:
  using THttpSaisie::THttpSaisie;
  // The mark is written before the exception is raised, so the tests can see whether what a
  // handler had already put in "Reponse" survives an interruption.
  void Saisie(TParametresHttpSaisie& AParametres) override {
    TJSONUtilitaire::SetBoolean(AParametres.JSONReponse(), QStringLiteral("fait"), true);
    if (Lever) Lever();
  }
  // Left empty, it tests as false and the handler simply succeeds. It is replaced between calls,
  // so one handler serves all the cases.
  std::function<void()> Lever;
};

TEST(ParametresHttpSaisie, TraiterNAvaleQueLAnnulation) {
  TBaseKSTest b;
  // The declarations follow the order of dependence. Locals are destroyed in reverse, so the
  // handler's reference goes first, then that of the utilities, then the data object and last the
  // base they were all given.
  TXmlDonnee donnee(&*b);
  const Ptr<TGestionnaireUtilitairesSaisieHttp> utilitaires = Nouveau<TGestionnaireUtilitairesSaisieHttp>(&*b, &donnee);
  const Ptr<THttpSaisieEssai> saisie = Nouveau<THttpSaisieEssai>(&*b, utilitaires.get(), &donnee);

  auto p = Requete("{}");
  saisie->Lever = [] { EAnnulationSaisieHttp::Declencher(QStringLiteral("stop")); };
  // A cancellation is not undone: the "fait" written before it stays in "Reponse", and the empty
  // "Messages_Erreur" is the only trace that the entry stopped early.
  EXPECT_NO_THROW(saisie->Traiter(*p));
  EXPECT_EQ(TJSONUtilitaire::ToStr(&p->JSONRapport()),
            QStringLiteral(R"({"Reponse":{"fait":true},"Messages_Erreur":[]})"));

  // Each of these must leave Traiter with its text unchanged. They cover a refusal, a failed check
  // with the default text and with a given one, and a plain Exception that has nothing to do with
  // web entries.
  struct TCas {
    std::function<void()> Lever;
    QString Message;
  } cas[] = {
      {[] { EErreurSaisieHttp::Declencher(QStringLiteral("refus")); }, QStringLiteral("refus")},
      {[] { THttpSaisie::Verifier(false); }, QStringLiteral("Erreur JSON")},
      {[] { THttpSaisie::Verifier(false, QStringLiteral("Clé absente")); }, QStringLiteral("Clé absente")},
      {[] { throw Exception(QStringLiteral("autre")); }, QStringLiteral("autre")},
  };
  for (const TCas& c : cas) {
    // A new request for each case, because the last check of the loop needs a report in which no
    // earlier case has created "Messages_Erreur".
    auto r = Requete("{}");
    saisie->Lever = c.Lever;
    try {
      saisie->Traiter(*r);
      // Without this line, an exception swallowed by Traiter would skip the catch block and its
      // text would never be compared.
      ADD_FAILURE() << "no exception for " << c.Message.toStdString();
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
    // Only a cancellation creates the array. Here the text travels in the exception alone, and the
    // report says nothing of it.
    EXPECT_EQ(TJSONUtilitaire::GetValeur(&r->JSONRapport(), QStringLiteral("Messages_Erreur")), nullptr);
  }
  // The loop catches by the base class and compares texts, so the exact class raised by a failed
  // check is verified here.
  EXPECT_THROW(THttpSaisie::Verifier(false), EErreurCritiqueSaisieHttp);
  EXPECT_NO_THROW(THttpSaisie::Verifier(true));
}

struct TStandDroits {
  TBaseKSTest B;

  // Returns the number of the new profile, to be stored in a resource's NumeroAutorisation. The
  // callback receives a web section with no right granted, so a test lists just the rights it
  // wants.
  uint32_t Profil(const std::function<void(TypeRubriqueAutorisationProfesseur&)>& AWeb) {
    return TBaseKSTest::CreerDepuisDefauts(B->XiAutorisationProfesseur(), [&](TypeAutorisationProfesseur& a) {
      a.OrigineCreation = TypeOrigineCreationAutorisationProfesseur::OCAPr_Utilisateur;
      // The count of articles at the time of creation gives each profile of a test a different
      // label.
      a.Libelle = QStringLiteral("Profil %1").arg(B->XiAutorisationProfesseur()->NombreArticles());
      // The web section from nothing granted, then what the test grants.
      a.Autorisations[TypeModeConnectionProfesseur::DOD_Eda] = TypeRubriqueAutorisationProfesseur{};
      AWeb(a.Autorisations[TypeModeConnectionProfesseur::DOD_Eda]);
      // The client program's section grants everything: it must not count.
      a.Autorisations[TypeModeConnectionProfesseur::MCP_KS].Cours.AutoriserCreationCours = true;
      a.Autorisations[TypeModeConnectionProfesseur::MCP_KS].Notation.SaisieNotes = true;
    });
  }
  // A profile of 0 means none. The kind is free, so a resource that is not a teacher can be given
  // a profile too, which the refusal cases rely on.
  uint32_t Ressource(TypeGenreRessource AGenre, const QString& ANom, uint32_t AProfil = 0) {
    return TBaseKSTest::CreerDepuisDefauts(B->XiRessource(), [&](TypeRessource& r) {
      r.Genre = AGenre;
      r.Nom = ANom;
      r.NumeroAutorisation = AProfil;
    });
  }
};

TEST(ParametresHttpSaisie, DroitsDUnEnseignant) {
  TStandDroits s;
  TypeDroitsUtilisateurHttp init;
  init.Init();
  const uint32_t sansProfil = s.Ressource(TypeGenreRessource::Professeur, QStringLiteral("Sans"));
  const uint32_t profil = s.Profil([](TypeRubriqueAutorisationProfesseur& w) {
    w.Cours.AutoriserDemandeSalle = true;
    // Init allows occupied rooms and limits the entry of absences. Both are set to false here,
    // because leaving them true would not show that the profile's value is copied.
    w.Cours.SaisieSalleOccupee = false;
    w.Cours.AutoriserModificationCours = true;
    w.Cours.LimiterSaisieIndisponibilitesNombreSemaines = 3;
    w.Absence.NombreLimiteJoursPrecedents = 2;
    w.Absence.LimiterSaisieJoursPrecedents = false;
    w.Notation.SaisieAppreciation = true;
    w.Contenu.SaisirContenusDeCours = true;
    w.Contenu.TailleMaxPieceJointe = 15;
    w.Autre.AccederLimiteProfesseurDuCoordinateur = true;
  });
  // The room carries the same valid profile as the teacher below, so its refusal can only come
  // from its kind.
  const uint32_t salle = s.Ressource(TypeGenreRessource::Salle, QStringLiteral("Salle"), profil);
  // In order: no user, a teacher without a profile, a resource that is not a teacher, and a number
  // that does not exist. Besides answering false, the call must leave the rights exactly as Init
  // set them, with nothing half written.
  for (const uint32_t refuse : {0u, sansProfil, salle, 999u}) {
    TypeDroitsUtilisateurHttp d;
    d.Init();
    EXPECT_FALSE(d.AffecterDroitsEnseignant(&*s.B, refuse)) << refuse;
    EXPECT_EQ(d, init);
  }
  TypeDroitsUtilisateurHttp d;
  d.Init();
  EXPECT_FALSE(d.AffecterDroitsEnseignant(nullptr, salle));
  ASSERT_TRUE(
      d.AffecterDroitsEnseignant(&*s.B, s.Ressource(TypeGenreRessource::Professeur, QStringLiteral("Prof"), profil)));
  // The expected rights start from Init and change only in what the web section grants. Comparing
  // the whole structure therefore also catches a right too many, such as the course creation and
  // the marks that the client section grants.
  TypeDroitsUtilisateurHttp attendu = init;
  attendu.AutoriserReservationSalle = true;
  attendu.AutoriserReservationSalleSiSalleOccupe = false;
  attendu.AutoriserModificationCours = true;
  attendu.LimiterSaisieIndisponibilitesNbSem = 3;
  attendu.NbrJoursLimitesSaisieAbsences = 2;
  attendu.LimiterSaisieAbsences = false;
  attendu.SaisirAppreciations = true;
  attendu.AutoriserSaisieProgression = true;
  // The profile's 15 tenths give one whole megabyte, 1048576 bytes, plus 5 tenths of 102400 bytes
  // each: 1560576 in all.
  attendu.TailleMaxPieceJointeProgression = 1048576 + 512000;
  attendu.AvecFiltreProfesseurs = true;
  EXPECT_EQ(d, attendu);

  // Tenths of a megabyte; the fraction counts 1000 × 1024 bytes a megabyte.
  const std::pair<uint32_t, uint32_t> tailles[] = {
      {0, 0}, {1, 102400}, {10, 1048576}, {15, 1048576 + 512000}, {25, 2 * 1048576 + 512000}, {200, 20 * 1048576}};
  // The whole part and the tenths are converted apart. For 25, two megabytes make 2097152 and five
  // tenths make 512000, so 2609152. For 10, the result is a full 1048576 and not ten times 102400,
  // which would be 1024000.
  for (const auto& [dixiemes, octets] : tailles) EXPECT_EQ(TailleMaxPieceJointeEnOctets(dixiemes), octets) << dixiemes;
}

TEST(ParametresHttpSaisie, DroitsDUnGroupeAdministratif) {
  TBaseKSTest b;
  std::unique_ptr<TBaseXiUTI> uti = NouvelleBaseXi<TBaseXiUTI>(0, uint8_t(1));
  // Creates a group of the given kind and returns its number. The name comes from the count of
  // groups, so the many groups made in the loop below get different names.
  const auto groupe = [&](uint8_t AGenre, const TypeEnsembleDroits& ADroits) {
    TypeGroupeUtilisateurs g{};
    g.Nom = QStringLiteral("G%1").arg(uti->Groupes()->NombreArticles());
    g.Autorisations = AGenre;
    TypeEnsembleDroits droits = ADroits;
    // Added to every set, even an empty one, so that two groups compared below differ by the
    // tested right and nothing else.
    droits.Ajouter(Droit::FormatDroitsActuel);
    g.Droits = EnsembleDroitsVersOctets(droits);
    return uti->Groupes()->CreerArticle(g);
  };
  TypeDroitsUtilisateurHttp init;
  init.Init();
  // The same variable serves the refusals and then the consultation group. This works because a
  // refused call, for an unknown group or a missing user base, leaves it equal to Init.
  TypeDroitsUtilisateurHttp d = init;
  EXPECT_FALSE(d.AffecterDroitsGroupeUtilisateur(&*b, uti.get(), 999));
  EXPECT_FALSE(d.AffecterDroitsGroupeUtilisateur(&*b, nullptr, 1));
  EXPECT_EQ(d, init);

  // A consultation group: whatever rights it stores, the room, invalid-place,
  // holiday, comment and progression entries are refused.
  ASSERT_TRUE(d.AffecterDroitsGroupeUtilisateur(&*b, uti.get(), groupe(GA_Consult, TousLesDroits())));
  EXPECT_TRUE(d.ModeConsultation);
  // Stays limited although the group stores every right; the modification groups below lose this
  // limit.
  EXPECT_TRUE(d.LimiterSaisieAbsences);
  EXPECT_FALSE(d.AutoriserSaisieSalleDansCours);
  EXPECT_FALSE(d.AutoriserSaisieInvalide);
  EXPECT_FALSE(d.AutoriserSaisieJourFerie);
  EXPECT_FALSE(d.AutoriserCommentaireReservationSalle);
  EXPECT_FALSE(d.AutoriserSaisieProgression);
  EXPECT_FALSE(d.AutoriserCreationCours);  // a right no consultation profile reads
  // Consultation mode does not close everything: these two absence rights still follow what the
  // group stores.
  EXPECT_TRUE(d.AutoriserConsultationAbsences);
  EXPECT_TRUE(d.AutoriserSaisieSurAbsenceSecretaire);

  // A modification group, right by right.
  struct TCas {
    Droit Droit_;
    // A pointer to member lets one loop read a different right in each case.
    bool TypeDroitsUtilisateurHttp::*Champ;
    // The value expected when the group has the right; without it the field must hold the
    // opposite. The two Interdire fields work the other way round, as holding the right lifts the
    // ban, so false is expected. ModifierCours appears twice because it opens both course changes
    // and oral entries.
    bool Valeur;
  } cas[] = {
      {Droit::CreerCours, &TypeDroitsUtilisateurHttp::AutoriserCreationCours, true},
      {Droit::ModifierCours, &TypeDroitsUtilisateurHttp::AutoriserModificationCours, true},
      {Droit::ModifierCours, &TypeDroitsUtilisateurHttp::AutoriserSaisieOral, true},
      {Droit::SupprimerCours, &TypeDroitsUtilisateurHttp::AutoriserSuppressionCours, true},
      {Droit::CreationDemandeReservation, &TypeDroitsUtilisateurHttp::AutoriserReservationSalle, true},
      {Droit::AccesSallesDesCoursProteges, &TypeDroitsUtilisateurHttp::AutoriserSaisieSalleDansCoursProtege, true},
      {Droit::GererNotesNotation, &TypeDroitsUtilisateurHttp::AutoriserSaisieNotes, true},
      {Droit::ModifierCalculMoyenne, &TypeDroitsUtilisateurHttp::AutoriserSaisieParametresModule, true},
      {Droit::CreerAppreciation, &TypeDroitsUtilisateurHttp::SaisirAppreciations, true},
      {Droit::AccesStage, &TypeDroitsUtilisateurHttp::AutoriserAccesStages, true},
      {Droit::ModifierSalle, &TypeDroitsUtilisateurHttp::InterdireSaisieDispoSalle, false},
      {Droit::ModifierProf, &TypeDroitsUtilisateurHttp::InterdireSaisieDispoEnseignant, false},
  };
  for (const TCas& c : cas) {
    // Each case fills two copies of Init, one from a group without the right and one from a group
    // with it, so no result carries over from the case before.
    TypeDroitsUtilisateurHttp sans = init;
    ASSERT_TRUE(sans.AffecterDroitsGroupeUtilisateur(&*b, uti.get(), groupe(GA_Modif, TypeEnsembleDroits())));
    TypeDroitsUtilisateurHttp avec = init;
    ASSERT_TRUE(
        avec.AffecterDroitsGroupeUtilisateur(&*b, uti.get(), groupe(GA_Modif, TypeEnsembleDroits::De({c.Droit_}))));
    EXPECT_EQ(avec.*c.Champ, c.Valeur) << int(c.Droit_);
    // This half proves that the right makes the difference: a field that was true for every
    // modification group would pass the line above and fail here.
    EXPECT_EQ(sans.*c.Champ, !c.Valeur) << int(c.Droit_);
    // These three come from the kind of the group, whichever single right it holds.
    EXPECT_FALSE(avec.ModeConsultation);
    EXPECT_TRUE(avec.AutoriserSaisieSalleDansCours);
    EXPECT_FALSE(avec.LimiterSaisieAbsences);
  }
}

struct TStandCours : TStandDroits {
  // Members are initialised in the order they are declared, after the base class. The test base
  // thus exists before the data object, the utilities and the records created in it, and Maths and
  // the two teachers must stay below them.
  TXmlDonnee Donnee{&*B};
  Ptr<TGestionnaireUtilitairesSaisieHttp> Utilitaires = Nouveau<TGestionnaireUtilitairesSaisieHttp>(&*B, &Donnee);
  const TUtilitaireHttpSaisieCours& U() const { return Utilitaires->UtilitaireCours(); }

  const uint32_t Maths =
      TBaseKSTest::CreerDepuisDefauts(B->XiMatiere(), [](TypeMatiere& m) { m.Libelle = QStringLiteral("Maths"); });
  // Dupont is linked to each course that Cours creates and Durand to none. Neither has a profile,
  // so the answers below cannot come from profile rights.
  const uint32_t Dupont = Ressource(TypeGenreRessource::Professeur, QStringLiteral("Dupont"));
  const uint32_t Durand = Ressource(TypeGenreRessource::Professeur, QStringLiteral("Durand"));

  // By default the course is free and has no owner, so only the test of protected courses needs
  // the last two arguments.
  uint32_t Cours(TypeEtatCours AEtat, TypeParenteCours AParente,
                 TypeProtectionAcces AProtection = TypeProtectionAcces::AccesLibre, uint32_t AProprietaire = 0) {
    const uint32_t c = TBaseKSTest::CreerDepuisDefauts(B->XiCours(), [&](TypeCours& x) {
      x.NumeroMatiere = Maths;
      x.Etat = AEtat;
      x.ParenteCours = AParente;
      x.Protection = AProtection;
      x.Proprietaire = AProprietaire;
      // The course runs over weeks 1 to 10 but Dupont's link below covers only 1 to 5. In weeks 6
      // to 10 the course exists without being his, which is what the tests by week need.
      x.DomaineCours = THttpChaine::StringCourteToTypeDomaine(QStringLiteral("[1..10]"));
      x.DomainePotentiel = x.DomaineCours;
    });
    TBaseKSTest::CreerDepuisDefauts(B->XiRelationCours(), [&](TypeRelationCours& l) {
      l.NumeroCours = c;
      l.NumeroRessource = Dupont;
      l.NumeroOrdre = 1;
      l.DomaineRelation = THttpChaine::StringCourteToTypeDomaine(QStringLiteral("[1..5]"));
    });
    return c;
  }
  // The root is null because these checks are asked who the user is and from which space, not what
  // was sent. Rights stay as Init gives them.
  static std::unique_ptr<TParametresHttpSaisie> Par(E AEspace, RI AGenre, uint32_t AUtilisateur) {
    auto p = std::make_unique<TParametresHttpSaisie>(nullptr);
    p->GenreEspace = AEspace;
    p->GenreUtilisateur = AGenre;
    p->NumeroUtilisateur = AUtilisateur;
    return p;
  }
};

TEST(ParametresHttpSaisie, QuiPeutModifierUnCours) {
  TStandCours s;
  const uint32_t place = s.Cours(TypeEtatCours::Pose, TypeParenteCours::CoursSimple);
  const uint32_t impose = s.Cours(TypeEtatCours::Impose, TypeParenteCours::CoursFils);
  // A parent course and one still to be placed are refused even to the secretariat, while the
  // imposed child course above is accepted.
  const uint32_t pere = s.Cours(TypeEtatCours::Pose, TypeParenteCours::CoursPere);
  const uint32_t aPoser = s.Cours(TypeEtatCours::APoser, TypeParenteCours::CoursSimple);
  // Week 2 lies within both the course and Dupont's link. Week 8 lies within the course alone, so
  // it is refused to him and still accepted from the secretariat.
  const TypeDomaine debut = THttpChaine::StringCourteToTypeDomaine(QStringLiteral("[2]"));
  const TypeDomaine fin = THttpChaine::StringCourteToTypeDomaine(QStringLiteral("[8]"));
  struct TCas {
    E Espace;
    uint32_t Utilisateur;
    uint32_t Cours;
    TypeDomaine Domaine;
    bool Peut;
  } cas[] = {
      {E::HttpEspace_Enseignants, s.Dupont, place, debut, true},
      {E::HttpEspace_Enseignants, s.Dupont, impose, debut, true},
      {E::HttpEspace_Enseignants, s.Dupont, place, fin, false},  // not his on those weeks
      {E::HttpEspace_Enseignants, s.Durand, place, debut, false},
      {E::HttpEspace_Secretariat, 0, place, fin, true},
      {E::HttpEspace_Etudiants, s.Dupont, place, debut, false},
      {E::HttpMobile_Enseignants, s.Dupont, place, debut, false},
      {E::HttpEspace_Secretariat, 0, pere, debut, false},
      {E::HttpEspace_Secretariat, 0, aPoser, debut, false},
      {E::HttpEspace_Secretariat, 0, 999, debut, false},
  };
  for (const TCas& c : cas) {
    // Every case keeps the teacher kind, even for the secretariat with user 0. What changes the
    // answer for one user, course and week is therefore the space: Dupont is accepted from the
    // teachers' space and refused from the mobile and student ones.
    const auto p = TStandCours::Par(c.Espace, RI::RessourceInternetEnseignants, c.Utilisateur);
    EXPECT_EQ(s.U().UtilisateurPeutModifierCours(*p, c.Cours, c.Domaine), c.Peut)
        << int(c.Espace) << " " << c.Utilisateur << " " << c.Cours;
  }

  // A cancelled course by its cancellation links.
  const TypeCours cours = s.B->XiCours()->Lire(place);
  // The cancellation is a record of its own that repeats numbers of the course. They are read back
  // from the stored article because Cours sets only the subject and leaves the others to the
  // defaults.
  const uint32_t annulation = TBaseKSTest::CreerDepuisDefauts(s.B->XiAnnulationCours(), [&](TypeAnnulationCours& a) {
    a.NumeroCours = place;
    a.NumeroMatiere = cours.NumeroMatiere;
    a.NumeroTypologie = cours.NumeroTypologie;
    a.NumeroPonderationAvantApport = cours.NumeroPonderationAvantApport;
    a.NumeroPonderationApresApport = cours.NumeroPonderationApresApport;
    a.NumeroPonderationT2 = cours.NumeroPonderationT2;
    // Only week 2 of the ten is cancelled, and Dupont's link to the cancellation covers that same
    // week.
    a.DomaineAnnulation = debut;
  });
  TBaseKSTest::CreerDepuisDefauts(s.B->XiRelationAnnulationCoursRessource(),
                                  [&](TypeRelationAnnulationCoursRessource& l) {
                                    l.NumeroAnnulationCours = annulation;
                                    l.NumeroRessource = s.Dupont;
                                    l.NumeroOrdre = 1;
                                    l.DomaineRelation = debut;
                                  });
  // The secretariat needs no link to the cancellation: user 0 is accepted. An unknown cancellation
  // is refused even to it, and the student space is refused for one that exists.
  EXPECT_TRUE(s.U().UtilisateurPeutModifierCoursAnnule(
      *TStandCours::Par(E::HttpEspace_Secretariat, RI::RessourceInternetAdministratifs, 0), annulation, debut));
  EXPECT_FALSE(s.U().UtilisateurPeutModifierCoursAnnule(
      *TStandCours::Par(E::HttpEspace_Secretariat, RI::RessourceInternetAdministratifs, 0), 999, debut));
  EXPECT_FALSE(s.U().UtilisateurPeutModifierCoursAnnule(
      *TStandCours::Par(E::HttpEspace_Etudiants, RI::RessourceInternetEtudiants, 1), annulation, debut));
  // From the teachers' space: his by the cancellation's links on the weeks asked.
  const auto enseignant = [&](uint32_t AProfesseur, const TypeDomaine& ADomaine) {
    return s.U().UtilisateurPeutModifierCoursAnnule(
        *TStandCours::Par(E::HttpEspace_Enseignants, RI::RessourceInternetEnseignants, AProfesseur), annulation,
        ADomaine);
  };
  // Dupont is linked for week 2 and accepted. Week 8 is outside his link, and Durand has no link
  // at all, so both are refused.
  EXPECT_TRUE(enseignant(s.Dupont, debut));
  EXPECT_FALSE(enseignant(s.Dupont, fin));
  EXPECT_FALSE(enseignant(s.Durand, debut));
}

TEST(ParametresHttpSaisie, CoursProtegesPourQui) {
  TStandCours s;
  // The owner of a course and the user of a request are both given as the number returned here,
  // not as NoOriginal, which is 40. Mixing up the two would make the owner look like a stranger.
  const uint32_t copie = TBaseKSTest::CreerDepuisDefauts(s.B->XiCopieUtilisateur(), [](TypeCopieUtilisateur& c) {
    c.NoOriginal = 40;
    c.Nom = QStringLiteral("Secrétaire");
  });
  const uint32_t autreCopie = TBaseKSTest::CreerDepuisDefauts(s.B->XiCopieUtilisateur(), [](TypeCopieUtilisateur& c) {
    c.NoOriginal = 41;
    c.Nom = QStringLiteral("Autre");
  });
  // Free access and owner 0, from the defaults. It is compared with a course that differs only in
  // its protection and owner.
  const uint32_t libre = s.Cours(TypeEtatCours::Pose, TypeParenteCours::CoursSimple);
  const uint32_t protege =
      s.Cours(TypeEtatCours::Pose, TypeParenteCours::CoursSimple, TypeProtectionAcces::AccesProtege, copie);
  // For a teacher or an administrative user, a free course is open and a protected one is open to
  // its owner alone. An unknown course counts as protected, so a wrong number never opens
  // anything. For a student or a parent even the free course is protected.
  struct TCas {
    RI Genre;
    uint32_t Utilisateur;
    uint32_t Cours;
    bool Protege;
  } cas[] = {
      {RI::RessourceInternetEnseignants, s.Dupont, libre, false},
      {RI::RessourceInternetEnseignants, s.Dupont, protege, true},
      {RI::RessourceInternetEnseignants, s.Dupont, 999, true},
      {RI::RessourceInternetAdministratifs, copie, protege, false},  // its owner
      {RI::RessourceInternetAdministratifs, autreCopie, protege, true},
      {RI::RessourceInternetAdministratifs, autreCopie, libre, false},
      {RI::RessourceInternetAdministratifs, copie, 999, true},
      {RI::RessourceInternetEtudiants, 1, libre, true},
      {RI::RessourceInternetParents, 1, libre, true},
  };
  for (const TCas& c : cas) {
    // The space is the secretariat's in every case, so the answers depend on the user's kind and
    // number and on the course.
    const auto p = TStandCours::Par(E::HttpEspace_Secretariat, c.Genre, c.Utilisateur);
    EXPECT_EQ(s.U().CoursProtegePourUtilisateur(*p, c.Cours), c.Protege) << int(c.Genre) << " " << c.Cours;
  }
}

}  // namespace parametres_http_saisie_test
}  // namespace ks
