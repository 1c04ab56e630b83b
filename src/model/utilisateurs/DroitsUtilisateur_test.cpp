// The rights of a user of the current data server, read from an in-memory
// users base through TAccesBaseUtilisateurs: who holds what, the
// administrator answer, what the profiles screen reads of a profile.
#include "model/utilisateurs/DroitsUtilisateur.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/testing/ChiffreurValeursEssai.h"
#include "model/utilisateurs/AccesBaseUtilisateurs.h"
#include "model/utilisateurs/BaseUtilisateurs.h"

namespace ks {
namespace droitsutilisateur_test {

// The manager of an in-memory users base.
class TGestionEssaiDroitsUTI : public TObjetInterfacable, public virtual IGestionBaseUtilisateurs {
  KS_CLASSE(TGestionEssaiDroitsUTI, TObjetInterfacable)
  KS_INTERFACES(IGestionBaseUtilisateurs)
 public:
  explicit TGestionEssaiDroitsUTI(TBaseXiUTI* ABase) : TObjetInterfacable(true), Base(ABase) {}
  TBaseXiUTI* GetBaseXiUTI() override { return Base; }
  // Not owned: the fixture's unique_ptr keeps the base alive. Public so that a test can point the
  // manager at another base, or at none, while an accessor built on it stays in use.
  TBaseXiUTI* Base;
};

// Two data servers; the super-user and the guest; one user per case, each
// assigned on the first server (the current one) to a profile of its own.
struct BaseDroitsUTI {
  // The order matters twice. The servers come first because Assigne falls back on Serveur, which
  // must be set by then; the Administration group comes before the other groups because Groupe
  // names by count, and LesLecturesDuModele expects it to be G0.
  BaseDroitsUTI() {
    TXiServeurDonnees& serveurs = *Base->ServeursDonnees();
    TypeServeurDonnees s{};
    s.NomSysteme = QStringLiteral("Planning");
    Serveur = serveurs.CreerArticle(s);
    // The ident is read from the record after its creation. Accessors are built with this ident,
    // whereas assignments hold the number kept in Serveur, so the two must not be swapped.
    IdentServeur = s.Ident;
    s.NomSysteme = QStringLiteral("Autre");
    AutreServeur = serveurs.CreerArticle(s);

    // The super-user gets no assignment: his profile is the group NumeroAdministration names.
    Spr = Utilisateur(QStringLiteral("SPR"), GenreUtilisateurSuperUtilisateur);
    Base->Utilisateurs()->NumeroSuperviseur = Spr;
    Invite = Utilisateur(QStringLiteral("INV"), GenreUtilisateurInvite);
    Base->Groupes()->NumeroAdministration = Groupe(GA_Admin, TousLesDroits());
    Administrateur = Assigne(Utilisateur(QStringLiteral("admin")), Groupe(GA_Admin, TousLesDroits()));
    Modification = Assigne(Utilisateur(QStringLiteral("modif")), Groupe(GA_Modif, DroitsParDefautDuGenre(GA_Modif)));
    // Stored with the full set on purpose: what is missing from the answer was taken away by the
    // consultation mask, not by the stored bytes.
    Consultation = Assigne(Utilisateur(QStringLiteral("consult")), Groupe(GA_Consult, TousLesDroits()));
    // The set lacks FormatDroitsActuel, so it goes through the older-format upgrade before the
    // mask. Of the three stored rights only ServicesMatieres survives; the upgrade adds
    // FormatDroitsActuel and VisualisationReservationSalle, which the consultation mask lets
    // through.
    Ancien = Assigne(Utilisateur(QStringLiteral("ancien")),
                     Groupe(GA_Consult, TypeEnsembleDroits::De({Droit::UsageExclusif, Droit::CreationSuppressionCours,
                                                                Droit::ServicesMatieres})));
    Ailleurs = Utilisateur(QStringLiteral("ailleurs"));
    // An administration profile, but on the other server: were the server ignored in the lookup,
    // this user would show rights and administer.
    Assigne(Ailleurs, Groupe(GA_Admin, TousLesDroits()), AutreServeur);
    GenreInconnu = Assigne(Utilisateur(QStringLiteral("genre")), Groupe(7, TousLesDroits()));
    // Five bytes are neither empty nor the 32 of a set, so they do not read. They are all ones so
    // that a partial read would show up as granted rights.
    OctetsCourts = Assigne(Utilisateur(QStringLiteral("courts")), Groupe(GA_Admin, {}, TByteDynArray(5, 0xFF)));
    // The guest gets the strongest profile, which shows that he is refused the administrator
    // answer for being the guest and not for lack of rights.
    Assigne(Invite, Groupe(GA_Admin, TousLesDroits()));
  }

  // The name is the login followed by a suffix, so a test reading the name cannot pass by getting
  // the login instead.
  uint32_t Utilisateur(const QString& ALogin, uint8_t AGenre = GenreUtilisateurStandard) {
    TypeUtilisateur u{};
    u.GenreUtilisateur = AGenre;
    u.Nom = ALogin + QStringLiteral(" nom");
    u.LoginUtilisateur.SetValeurEnClair(ALogin);
    return Base->Utilisateurs()->CreerArticle(u);
  }
  // A non-empty AOctets is stored as it is and ADroits is then ignored, which lets a case store
  // bytes that are not a set. An empty AOctets means ADroits is encoded, so this helper cannot
  // store an empty array.
  uint32_t Groupe(uint8_t AGenre, const TypeEnsembleDroits& ADroits, TByteDynArray AOctets = {}) {
    TypeGroupeUtilisateurs g{};
    g.Nom = QStringLiteral("G%1").arg(Base->Groupes()->NombreArticles());
    g.Autorisations = AGenre;
    g.Droits = AOctets.empty() ? EnsembleDroitsVersOctets(ADroits) : AOctets;
    return Base->Groupes()->CreerArticle(g);
  }
  // AServeur 0 means the current server. The user's number is returned so that creation and
  // assignment fit in one expression.
  uint32_t Assigne(uint32_t AUtilisateur, uint32_t AGroupe, uint32_t AServeur = 0) {
    TypeAffectationUtilisateur a{};
    a.NumeroUtilisateur = AUtilisateur;
    a.NumeroGroupeUtilisateurs = AGroupe;
    a.NumeroServeurDonnees = AServeur ? AServeur : Serveur;
    Base->Affectations()->CreerArticle(a);
    return AUtilisateur;
  }

  // Declared before Base and Gestion: members are destroyed in reverse order, so it outlives both.
  test::TChiffreurValeursEssai Chiffreur;  // the users' logins
  std::unique_ptr<TBaseXiUTI> Base = NouvelleBaseXi<TBaseXiUTI>(0, uint8_t(1));
  Ptr<TGestionEssaiDroitsUTI> Gestion = Nouveau<TGestionEssaiDroitsUTI>(Base.get());
  uint32_t Serveur = 0, AutreServeur = 0, IdentServeur = 0;
  uint32_t Spr = 0, Invite = 0, Administrateur = 0, Modification = 0, Consultation = 0, Ancien = 0, Ailleurs = 0,
           GenreInconnu = 0, OctetsCourts = 0;
};

// Expected sets are cut to the known rights because DroitsUtilisateur.cpp cuts the granted ones
// the same way; comparing with a bare mask could fail on members no right stands for.
TypeEnsembleDroits Connus(const TypeEnsembleDroits& ADroits) { return ADroits & DroitsConnus(); }

// One row for each way of reaching an answer, compared field by field so that a failure names the
// field as well as the user.
TEST(DroitsUtilisateur, QuiDetientQuoi) {
  BaseDroitsUTI b;
  Ptr<TAccesBaseUtilisateurs> acces = Nouveau<TAccesBaseUtilisateurs>(b.Gestion.get(), b.IdentServeur);
  const TypeEnsembleDroits modification = Connus(MasqueDroitsModification());
  const TypeEnsembleDroits consultation = Connus(MasqueDroitsConsultation());
  struct Cas {
    const char* Qui;
    uint32_t Utilisateur;
    TypeDroitsUtilisateur Attendu;
  };
  // The expected values follow the struct: rights, kind, administrator, from a profile. The
  // super-user and the administrator end with the same four values by different paths, the first
  // through NumeroAdministration, the second through his assignment. For the short bytes,
  // DroitsSelonProfil copies the administrator flag before it tests whether the set reads, hence
  // true beside an empty set.
  const Cas cas[] = {
      {"personne (le serveur)", 0, {modification, GA_Modif, false, false}},
      {"super-utilisateur", b.Spr, {modification, GA_Admin, true, true}},
      {"administrateur", b.Administrateur, {modification, GA_Admin, true, true}},
      {"modification", b.Modification, {Connus(DroitsParDefautDuGenre(GA_Modif)), GA_Modif, false, true}},
      {"consultation", b.Consultation, {consultation, GA_Consult, false, true}},
      {"ancien format",
       b.Ancien,
       {TypeEnsembleDroits::De({Droit::ServicesMatieres, Droit::FormatDroitsActuel, Droit::VisualisationReservationSalle}),
        GA_Consult, false, true}},
      {"profil sur un autre serveur", b.Ailleurs, {{}, GA_Consult, false, false}},
      {"inconnu", 999, {{}, GA_Consult, false, false}},
      {"genre inconnu", b.GenreInconnu, {{}, GA_Consult, false, false}},
      // A sound kind says who administers, but its rights do not read.
      {"octets courts", b.OctetsCourts, {{}, GA_Consult, true, false}},
      // Never the guest, whatever his profile.
      {"invite", b.Invite, {modification, GA_Admin, false, true}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Qui);
    const TypeDroitsUtilisateur d = DroitsDeLUtilisateur(acces.get(), c.Utilisateur);
    EXPECT_EQ(d.Accordes, c.Attendu.Accordes);
    EXPECT_EQ(d.Genre, c.Attendu.Genre);
    EXPECT_EQ(d.AdministrateurServeur, c.Attendu.AdministrateurServeur);
    EXPECT_EQ(d.SelonProfil, c.Attendu.SelonProfil);
    // The separate administrator question must agree with the rights value, also for the profile
    // whose bytes do not read.
    EXPECT_EQ(acces->EstAdministrateurServeurCourant(c.Utilisateur), c.Attendu.AdministrateurServeur);
  }
  // Without a users base, a user holds nothing.
  EXPECT_EQ(DroitsDeLUtilisateur(nullptr, b.Spr), TypeDroitsUtilisateur{});
  // Number 0 is answered before the base pointer is tested, so the server's own work keeps its
  // rights when there is no users base.
  EXPECT_EQ(DroitsDeLUtilisateur(nullptr, 0).Genre, GA_Modif);
}

// Only the reference to the Administration group is cleared; the group itself stays in the base.
// Rights and kind are those of the super-user in QuiDetientQuoi, but SelonProfil stays false,
// because DroitsSelonProfil returns for a Profil of 0 before setting it.
TEST(DroitsUtilisateur, LeSuperUtilisateurSansProfilAdministration) {
  BaseDroitsUTI b;
  b.Base->Groupes()->NumeroAdministration = 0;
  Ptr<TAccesBaseUtilisateurs> acces = Nouveau<TAccesBaseUtilisateurs>(b.Gestion.get(), b.IdentServeur);
  const TypeDroitsUtilisateur d = DroitsDeLUtilisateur(acces.get(), b.Spr);
  EXPECT_EQ(d.Accordes, Connus(MasqueDroitsModification()));
  EXPECT_EQ(d.Genre, GA_Admin);
  EXPECT_TRUE(d.AdministrateurServeur);
  EXPECT_FALSE(d.SelonProfil);
}

// The data server is named by its ident: unknown, nobody has a profile
// there (the super-user keeps his); a change of profile is read at the next question.
TEST(DroitsUtilisateur, LeServeurCourantEtLesChangements) {
  BaseDroitsUTI b;
  Ptr<TAccesBaseUtilisateurs> acces = Nouveau<TAccesBaseUtilisateurs>(b.Gestion.get(), b.IdentServeur);
  EXPECT_EQ(acces->NumeroServeurDonneesCourant(), b.Serveur);
  EXPECT_TRUE(acces->ServeurDonneesCourantConnu());
  EXPECT_NE(acces->GroupeDUtilisateurSurServeurCourant(b.Modification), 0u);
  EXPECT_EQ(acces->GroupeDUtilisateurSurServeurCourant(b.Ailleurs), 0u);

  // 4242 plays an ident that neither server has. The accessor can still be built and questioned.
  Ptr<TAccesBaseUtilisateurs> inconnu = Nouveau<TAccesBaseUtilisateurs>(b.Gestion.get(), 4242);
  EXPECT_FALSE(inconnu->ServeurDonneesCourantConnu());
  EXPECT_TRUE(DroitsDeLUtilisateur(inconnu.get(), b.Modification).Accordes.EstVide());
  // The super-user's profile does not depend on an assignment, so an unknown server takes nothing
  // from him.
  EXPECT_TRUE(DroitsDeLUtilisateur(inconnu.get(), b.Spr).AdministrateurServeur);

  // The modification profile switched to consultation.
  const uint32_t groupe = acces->GroupeDUtilisateurSurServeurCourant(b.Modification);
  TypeGroupeUtilisateurs g = b.Base->Groupes()->Lire(groupe);
  // Only the kind changes. The stored bytes are still the GA_Modif defaults, CreerCours included,
  // so its absence afterwards comes from the consultation mask.
  g.Autorisations = GA_Consult;
  b.Base->Groupes()->ModifierArticle(groupe, g);
  const TypeDroitsUtilisateur apres = DroitsDeLUtilisateur(acces.get(), b.Modification);
  EXPECT_EQ(apres.Genre, GA_Consult);
  EXPECT_FALSE(apres.Accordes.Contient(Droit::CreerCours));

  // A manager without a users base: nobody is known.
  b.Gestion->Base = nullptr;
  EXPECT_FALSE(acces->UtilisateurExiste(b.Modification));
  EXPECT_EQ(DroitsDeLUtilisateur(acces.get(), b.Modification), TypeDroitsUtilisateur{});
}

// The rights of a user are kept between questions; every change of what
// they are read from is seen by the very next question (rights kept past a
// change would grant what was taken away). Each case asks once (so that the
// rights are kept), changes the base, then asks again.
TEST(DroitsUtilisateur, UnChangementEstVuALaQuestionSuivante) {
  using Changement = std::function<void(BaseDroitsUTI&)>;
  using Verification = std::function<bool(const TypeDroitsUtilisateur&)>;
  // Both helpers read the assignments table directly, not the accessor under test, so preparing a
  // change does not itself ask the question being tested.
  const auto groupeDe = [](BaseDroitsUTI& b, uint32_t AUtilisateur) {
    return b.Base->Affectations()->GroupeDeLUtilisateur(AUtilisateur, b.Serveur);
  };
  const auto affectationDe = [](BaseDroitsUTI& b, uint32_t AUtilisateur) {
    for (uint32_t n : b.Base->Affectations()->Numeros())
      if (b.Base->Affectations()->Lire(n).NumeroUtilisateur == AUtilisateur &&
          b.Base->Affectations()->Lire(n).NumeroServeurDonnees == b.Serveur)
        return n;
    // Written 0u because the lambda's return type is deduced: both returns must have the same
    // type.
    return 0u;
  };
  struct Cas {
    const char* Quoi;
    // A pointer to member, since the table is built before any fixture exists; it is applied to
    // the fresh base of each case.
    uint32_t BaseDroitsUTI::*Qui;
    Changement Changer;
    Verification Avant, Apres;
  };
  // Avant and Apres are opposites in each case: an answer kept too long fails Apres, and a fixture
  // already in the final state fails Avant.
  const Verification creeCours = [](const TypeDroitsUtilisateur& d) { return d.Accordes.Contient(Droit::CreerCours); };
  const Verification neCreePas = [](const TypeDroitsUtilisateur& d) { return !d.Accordes.Contient(Droit::CreerCours); };
  const Verification administre = [](const TypeDroitsUtilisateur& d) { return d.AdministrateurServeur; };
  const Verification nAdministrePas = [](const TypeDroitsUtilisateur& d) { return !d.AdministrateurServeur; };
  // The cases change in turn the group, the assignment, the user and the Administration number,
  // since the rights depend on all four. In the last one the super-user keeps kind GA_Admin, yet
  // loses CreerCours: the mask applied is that of the profile's own kind, now consultation.
  const Cas cas[] = {
      {"un droit retire au profil", &BaseDroitsUTI::Modification,
       [&](BaseDroitsUTI& b) {
         const uint32_t groupe = groupeDe(b, b.Modification);
         TypeGroupeUtilisateurs g = b.Base->Groupes()->Lire(groupe);
         TypeEnsembleDroits d = OctetsVersEnsembleDroits(g.Droits);
         // The set still holds FormatDroitsActuel, so it reads as it stands. Without that member
         // the upgrade would give CreerCours back, because the GA_Modif defaults also hold
         // CreationSuppressionCours.
         d.Retirer(Droit::CreerCours);
         g.Droits = EnsembleDroitsVersOctets(d);
         b.Base->Groupes()->ModifierArticle(groupe, g);
       },
       creeCours, neCreePas},
      {"le profil passe en consultation", &BaseDroitsUTI::Administrateur,
       [&](BaseDroitsUTI& b) {
         const uint32_t groupe = groupeDe(b, b.Administrateur);
         TypeGroupeUtilisateurs g = b.Base->Groupes()->Lire(groupe);
         g.Autorisations = GA_Consult;
         b.Base->Groupes()->ModifierArticle(groupe, g);
       },
       administre, nAdministrePas},
      {"l'affectation passe a un autre profil", &BaseDroitsUTI::Modification,
       [&](BaseDroitsUTI& b) {
         const uint32_t n = affectationDe(b, b.Modification);
         TypeAffectationUtilisateur a = b.Base->Affectations()->Lire(n);
         // Neither profile is modified, only the link between user and profile, so watching the
         // groups alone would miss this change.
         a.NumeroGroupeUtilisateurs = groupeDe(b, b.Consultation);
         b.Base->Affectations()->ModifierArticle(n, a);
       },
       creeCours, neCreePas},
      {"l'affectation est supprimee", &BaseDroitsUTI::Modification,
       [&](BaseDroitsUTI& b) { b.Base->Affectations()->SupprimerArticle(affectationDe(b, b.Modification)); }, creeCours,
       neCreePas},
      {"une affectation est creee", &BaseDroitsUTI::Ailleurs,
       [&](BaseDroitsUTI& b) { b.Assigne(b.Ailleurs, groupeDe(b, b.Modification)); }, neCreePas, creeCours},
      {"l'utilisateur devient l'invite", &BaseDroitsUTI::Administrateur,
       [&](BaseDroitsUTI& b) {
         // The profile stays GA_Admin and still grants CreerCours to a guest; only the
         // administrator answer can show this change, hence the other pair of checks.
         TypeUtilisateur u = b.Base->Utilisateurs()->Lire(b.Administrateur);
         u.GenreUtilisateur = GenreUtilisateurInvite;
         b.Base->Utilisateurs()->ModifierArticle(b.Administrateur, u);
       },
       administre, nAdministrePas},
      {"le profil Administration change", &BaseDroitsUTI::Spr,
       [&](BaseDroitsUTI& b) { b.Base->Groupes()->NumeroAdministration = groupeDe(b, b.Consultation); }, creeCours,
       neCreePas},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    // A new base for each case, so that one change cannot prepare or hide the next.
    BaseDroitsUTI b;
    Ptr<TAccesBaseUtilisateurs> acces = Nouveau<TAccesBaseUtilisateurs>(b.Gestion.get(), b.IdentServeur);
    const uint32_t qui = b.*c.Qui;
    EXPECT_TRUE(c.Avant(DroitsDeLUtilisateur(acces.get(), qui)));
    EXPECT_TRUE(c.Avant(DroitsDeLUtilisateur(acces.get(), qui)));  // kept
    c.Changer(b);
    EXPECT_TRUE(c.Apres(DroitsDeLUtilisateur(acces.get(), qui)));
  }
}

// A change inside a transaction of the users base is seen at once, and its
// rollback too; so is another users base taken in place of the first (the
// same numbers and data server, another profile).
TEST(DroitsUtilisateur, UnRetourArriereEstVuALaQuestionSuivante) {
  BaseDroitsUTI b;
  Ptr<TAccesBaseUtilisateurs> acces = Nouveau<TAccesBaseUtilisateurs>(b.Gestion.get(), b.IdentServeur);
  const uint32_t groupe = b.Base->Affectations()->GroupeDeLUtilisateur(b.Modification, b.Serveur);
  // Also the first question, which gets the modification rights kept before the transaction
  // starts.
  ASSERT_TRUE(DroitsDeLUtilisateur(acces.get(), b.Modification).Accordes.Contient(Droit::CreerCours));
  {
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(*b.Base, transaction);
    TypeGroupeUtilisateurs g = b.Base->Groupes()->Lire(groupe);
    g.Autorisations = GA_Consult;
    b.Base->Groupes()->ModifierArticle(groupe, g);
    // Asking here matters for what follows: the consultation answer may now be kept in its turn,
    // and must not survive the rollback.
    EXPECT_FALSE(DroitsDeLUtilisateur(acces.get(), b.Modification).Accordes.Contient(Droit::CreerCours));
    transaction.Rollback();
  }
  EXPECT_TRUE(DroitsDeLUtilisateur(acces.get(), b.Modification).Accordes.Contient(Droit::CreerCours));

  // Another users base in its place, where the same number is the consultation user.
  BaseDroitsUTI autre;
  // Both fixtures run the same constructor, so the group number taken from the first base names
  // the matching group here; the assertion on the idents checks that the accessor's server is also
  // found.
  TypeGroupeUtilisateurs g = autre.Base->Groupes()->Lire(groupe);
  g.Autorisations = GA_Consult;
  autre.Base->Groupes()->ModifierArticle(groupe, g);
  ASSERT_EQ(autre.IdentServeur, b.IdentServeur);
  b.Gestion->Base = autre.Base.get();
  EXPECT_FALSE(DroitsDeLUtilisateur(acces.get(), b.Modification).Accordes.Contient(Droit::CreerCours));
  // The first base is put back because autre is destroyed before acces and b; otherwise the
  // manager would be left with a dangling pointer.
  b.Gestion->Base = b.Base.get();
}

TEST(DroitsUtilisateur, LesLecturesDuModele) {
  BaseDroitsUTI b;
  Ptr<TAccesBaseUtilisateurs> acces = Nouveau<TAccesBaseUtilisateurs>(b.Gestion.get(), b.IdentServeur);
  QString nom, prenom;
  EXPECT_TRUE(acces->NomEtPrenomUtilisateur(b.Modification, nom, prenom));
  EXPECT_EQ(nom, QStringLiteral("modif nom"));
  EXPECT_EQ(prenom, b.Base->Utilisateurs()->Lire(b.Modification).Prenom);
  // The variable still holds the name read above, so the next check shows that a failed read
  // empties it.
  EXPECT_FALSE(acces->NomEtPrenomUtilisateur(999, nom, prenom));
  EXPECT_TRUE(nom.isEmpty());
  EXPECT_EQ(acces->NumeroSuperviseur(), b.Spr);
  EXPECT_TRUE(acces->GroupeUtilisateursExiste(b.Base->Groupes()->NumeroAdministration));
  EXPECT_FALSE(acces->GroupeUtilisateursExiste(0));
  EXPECT_TRUE(acces->NomGroupeUtilisateurs(b.Base->Groupes()->NumeroAdministration, nom));
  // The Administration group was created while the table was empty, so its count-based name is G0.
  EXPECT_EQ(nom, QStringLiteral("G0"));
  EXPECT_TRUE(acces->CiviliteUtilisateur(b.Modification).isEmpty());
  // A group's kind as stored; nothing for a group that is not there.
  uint8_t genre = 77;
  EXPECT_TRUE(acces->AutorisationsGroupeUtilisateurs(acces->GroupeDUtilisateurSurServeurCourant(b.Consultation), genre));
  EXPECT_EQ(genre, GA_Consult);
  EXPECT_TRUE(acces->AutorisationsGroupeUtilisateurs(b.Base->Groupes()->NumeroAdministration, genre));
  EXPECT_EQ(genre, GA_Admin);
  // The earlier reads overwrote the marker, so it is set again. A failed read must leave this
  // output untouched, unlike NomEtPrenomUtilisateur, which empties the name.
  genre = 77;
  EXPECT_FALSE(acces->AutorisationsGroupeUtilisateurs(0, genre));
  EXPECT_FALSE(acces->AutorisationsGroupeUtilisateurs(999, genre));
  EXPECT_EQ(genre, 77);
}

// What the profiles screen reads of a profile.
TEST(DroitsUtilisateur, LesDroitsDUnProfil) {
  BaseDroitsUTI b;
  Ptr<TAccesBaseUtilisateurs> acces = Nouveau<TAccesBaseUtilisateurs>(b.Gestion.get(), b.IdentServeur);
  TBaseXiUTI& base = *b.Base;
  const uint32_t consultation = acces->GroupeDUtilisateurSurServeurCourant(b.Consultation);
  // The stored set is the full one and the last argument, the all-rights state, is off, so what is
  // missing here was removed by the mask.
  const TypeDroitsProfil c = DroitsDuProfil(base, consultation, false);
  EXPECT_TRUE(c.ConsultationCours);
  EXPECT_FALSE(c.CreerCours);
  // The members no right stands for stay (written back as they were read).
  EXPECT_EQ(c.AutresDroits, TousLesDroits() - DroitsConnus());
  // The GA_Modif defaults carry FormatDroitsActuel and lie within their kind's mask, so neither
  // the upgrade nor the mask alters them and the round trip gives the same set.
  const TypeDroitsProfil modification = DroitsDuProfil(base, acces->GroupeDUtilisateurSurServeurCourant(b.Modification), false);
  EXPECT_EQ(DroitsProfilVersEnsemble(modification), DroitsParDefautDuGenre(GA_Modif));
  // The base's all-rights state shows every right.
  const TypeDroitsProfil tous = DroitsDuProfil(base, consultation, true);
  // The same consultation profile refused CreerCours above: the all-rights state prevails over the
  // kind's mask.
  EXPECT_TRUE(tous.CreerCours);
  EXPECT_TRUE(tous.ConsultationCours);
  // Nothing for a profile that is not there or does not read.
  EXPECT_EQ(DroitsDuProfil(base, 0, false), TypeDroitsProfil{});
  EXPECT_EQ(DroitsDuProfil(base, 999, false), TypeDroitsProfil{});
  // This group and the next exist with bits set in their bytes; the unknown kind and the wrong
  // size are what make them read as an empty record.
  EXPECT_EQ(DroitsDuProfil(base, acces->GroupeDUtilisateurSurServeurCourant(b.GenreInconnu), false), TypeDroitsProfil{});
  EXPECT_EQ(DroitsDuProfil(base, acces->GroupeDUtilisateurSurServeurCourant(b.OctetsCourts), false), TypeDroitsProfil{});
}

}  // namespace droitsutilisateur_test
}  // namespace ks
