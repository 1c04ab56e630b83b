/*
 * Checks the queries on people against small bases built row by row: logins and passwords, a
 * teacher's classes and photo path, placement dates, removable copies, and links with the users
 * base. Each test makes its own BasePersonnes, fills it through the helpers, then compares query
 * answers with the article numbers those helpers returned. Two numberings meet here: the article
 * of a copy in the planning, and the NoOriginal by which that copy points into the users base. The
 * users base is a test object reached through Gestion, so a test sets its lists directly before
 * asking about supervisors, groups or existence.
 */
#include "model/requetes/RequetesPersonnes.h"

#include <gtest/gtest.h>

#include "core/serialisation/Resultat.h"
#include "model/requetes/RequetesKS.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_RelationProfesseurDiplome.h"
#include "model/tables/TableKS_Stage.h"
#include "model/testing/BaseRequetesTest.h"

namespace ks {
namespace {

using test::SemainesRequetes;
using test::TBaseRequetesTest;

// Fixture whose helpers each add one row on top of the table defaults and return its article
// number, the value later given to the queries. Calling a helper twice adds two rows; nothing here
// looks for an existing one.
struct BasePersonnes : TBaseRequetesTest {
  // An identifier of individual AIndividu for connection kind AConnexion.
  uint32_t Identifiant(uint32_t AIndividu, TypeGenreConnexion AConnexion, const QString& ALogin,
                       const QString& AMotDePasse, TypeGenreAuthentifiant AGenre = TypeGenreAuthentifiant::GAut_Net) {
    return CreerDepuisDefauts(Base->XiAuthentifiant(), [&](TypeAuthentifiant& a) {
      a.NumeroIndividu = AIndividu;
      a.GenreConnexion = AConnexion;
      a.GenreAuthentifiant = AGenre;
      a.Login.SetValeurEnClair(ALogin);
      a.MotDePasse.SetValeurEnClair(AMotDePasse);
    });
  }
  uint32_t Personnel(const QString& ANom, uint32_t ACopieUtilisateur = 0) {
    return CreerDepuisDefauts(Base->XiPersonnel(), [&](TypePersonnel& p) {
      p.Nom = ANom;
      // Zero means a staff member of its own, which keeps the default Genre. Otherwise Genre and
      // NoTableExterne are set together, since the number only says which user copy is meant once
      // the kind says it is one.
      if (ACopieUtilisateur) {
        p.Genre = TypeGenrePersonnel::GP_CopieUtilisateur;
        p.NoTableExterne = ACopieUtilisateur;
      }
    });
  }
  // ANoOriginal is the user's number in the users base, not the article returned.
  // CopieUtilisateur("Paul", 2) stands for user 2 whatever article it receives. AGroupe, by
  // contrast, is the article of a group copy.
  uint32_t CopieUtilisateur(const QString& ANom, uint32_t ANoOriginal, uint32_t AGroupe = 0) {
    return CreerDepuisDefauts(Base->XiCopieUtilisateur(), [&](TypeCopieUtilisateur& c) {
      c.Nom = ANom;
      c.NoOriginal = ANoOriginal;
      c.NoCopieGroupe = AGroupe;
    });
  }
  uint32_t CopieGroupe(const QString& ANom, uint32_t ANoOriginal) {
    return CreerDepuisDefauts(Base->XiCopieGroupeUtilisateur(), [&](TypeCopieGroupeUtilisateur& g) {
      g.Nom = ANom;
      g.NoOriginal = ANoOriginal;
    });
  }
  // Returned by reference, so that lists assigned by a test change the very object held by Gestion
  // and not a copy of it.
  test::TBaseUtilisateursTest& Utilisateurs() { return *Gestion->Utilisateurs; }
};

// Each login class finds its own kind of connection only; a login stored
// with blanks around it is found from the trimmed text in another case.
TEST(RequetesPersonnes, LoginsParGenreDeConnexion) {
  BasePersonnes b;
  const uint32_t personnel = b.Personnel("Durand");
  const uint32_t prof = b.Ressource(TypeGenreRessource::Professeur, "Martin");
  const uint32_t netPers = b.Identifiant(personnel, TypeGenreConnexion::GConnex_Personnel, "  J.Durand ", "pw1");
  const uint32_t casPers =
      b.Identifiant(personnel, TypeGenreConnexion::GConnex_Personnel, "jd-cas", "", TypeGenreAuthentifiant::GAut_CAS);
  const uint32_t casProf =
      b.Identifiant(prof, TypeGenreConnexion::GConnex_Professeur, "martin-cas", "", TypeGenreAuthentifiant::GAut_CAS);
  // Once trimmed and compared without case, this is the same login as the staff one above. The
  // searches below can therefore only tell the two people apart by the connection kind.
  const uint32_t netProf = b.Identifiant(prof, TypeGenreConnexion::GConnex_Professeur, "j.durand", "pw2");
  const TRequetesKS& r = b.R();

  EXPECT_EQ(r.Personnel->ChercherPersonnelParLogin("j.DURAND"), personnel);
  EXPECT_EQ(r.Personnel->ChercherPersonnelParLogin("jd-cas"), 0u);  // a CAS identifier is no login
  EXPECT_EQ(r.Personnel->ChercherPersonnelParIdentifiantCAS("JD-CAS"), personnel);
  // These getters return the article of the identifier row, not the individual. The same person
  // has one row of each kind, so the plain and the CAS getter must give different articles.
  EXPECT_EQ(r.Personnel->GetAuthentifiantDePersonnel(personnel), netPers);
  EXPECT_EQ(r.Personnel->GetAuthentifiantCASDePersonnel(personnel), casPers);
  EXPECT_EQ(r.Professeurs->ChercherProfesseurParIdentifiantCAS("martin-cas"), prof);
  EXPECT_EQ(r.Professeurs->GetAuthentifiantDeProfesseur(prof), netProf);
  EXPECT_EQ(r.Professeurs->GetAuthentifiantCASDeProfesseur(prof), casProf);
  // The same login under another connection kind is another person.
  EXPECT_EQ(r.Responsable->ChercherResponsableParLogin("j.durand"), 0u);
  EXPECT_EQ(r.PanneauLumineux->ChercherPanneauParLogin("j.durand"), 0u);
  EXPECT_EQ(r.Personnel->GetMotDePasse(personnel), "pw1");
  EXPECT_EQ(r.Professeurs->GetMotDePasse(prof), "pw2");
  // A password does exist for this number, but under the teacher connection kind. Asking through
  // the Responsable class must not reach it.
  EXPECT_EQ(r.Responsable->GetMotDePasse(prof), QString());
}

// A staff member standing for a user of the users base never hands out a
// password, whatever its rows say; others get their web-space password.
TEST(RequetesPersonnes, MotDePassePersonnelLieAUnUtilisateur) {
  BasePersonnes b;
  // User 7 is declared so that the copy below points at a user that exists. The refusal to give a
  // password then comes from the link itself and not from a dangling original.
  b.Utilisateurs().Utilisateurs = {7};
  const uint32_t copie = b.CopieUtilisateur("Admin", 7);
  const uint32_t lie = b.Personnel("Lie", copie);
  const uint32_t libre = b.Personnel("Libre");
  b.Identifiant(lie, TypeGenreConnexion::GConnex_Personnel, "lie", "web-lie");
  b.Identifiant(libre, TypeGenreConnexion::GConnex_Personnel, "libre", "web-libre");
  // The row does hold "web-lie"; the answer is empty because the staff member is linked to a user
  // copy.
  EXPECT_EQ(b.R().Personnel->GetMotDePasse(lie), QString());
  EXPECT_EQ(b.R().Personnel->GetMotDePasse(libre), "web-libre");
  // A staff member with no identifier row at all gives an empty password rather than an error.
  EXPECT_EQ(b.R().Personnel->GetMotDePasse(b.Personnel("Sans")), QString());
}

// Classes of a teacher through its courses and its diplomas; photo paths
// keep "\" (they are handed to clients).
TEST(RequetesPersonnes, ProfesseurEtPhoto) {
  BasePersonnes b;
  // NumeroPhoto is forced to 0 for the AUnePhoto check at the end: a path can be composed for this
  // teacher although no photo is recorded.
  const uint32_t prof = b.Ressource(TypeGenreRessource::Professeur, "Martin",
                                    [](TypeRessource& r) { r.NumeroPhoto = 0; });
  const uint32_t c1 = b.Ressource(TypeGenreRessource::Classe, "C1");
  const uint32_t c2 = b.Ressource(TypeGenreRessource::Classe, "C2");
  const uint32_t td = b.Ressource(TypeGenreRessource::TD, "TD1");
  const uint32_t salle = b.Salle("S1");
  // The course and all its links share week 3, so the teacher, the class, the TD and the room
  // really meet in it.
  const uint32_t cours = b.CoursPose(0, 4, SemainesRequetes({3}));
  b.Lier(cours, prof, SemainesRequetes({3}));
  b.Lier(cours, c2, SemainesRequetes({3}));
  b.Lier(cours, td, SemainesRequetes({3}));
  b.Lier(cours, salle, SemainesRequetes({3}));
  // C1 is tied to the teacher by this diploma row alone and is not linked to the course. It is
  // what separates the two answers expected below.
  b.CreerDepuisDefauts(b->XiRelationProfesseurDiplome(), [&](TypeRelationProfesseurDiplome& d) {
    d.NumeroProfesseur = prof;
    d.NumeroDiplome = c1;
  });
  const TRequetesProfesseurs& p = *b.R().Professeurs;
  // With false only the course counts, giving C2 and TD1; with true the diploma adds C1. The
  // comparison depends on order: C1 comes first, as created, and is not appended after the course
  // results. The room is left out because it is neither class, TD nor option.
  EXPECT_EQ(p.ListeClassesTDOptionsDeProfesseur(prof, false), (TCardinalDynArray{c2, td}));
  EXPECT_EQ(p.ListeClassesTDOptionsDeProfesseur(prof, true), (TCardinalDynArray{c1, c2, td}));
  EXPECT_EQ(p.ListeRessourcesDeGenreDeProfesseur(prof, TypeGenreRessource::Salle, true), (TCardinalDynArray{salle}));
  // An unknown teacher gives 0 and a record whose Ident is 0, so callers can test the result
  // without checking the article first.
  EXPECT_EQ(p.GetNumeroAutorisation(999), 0u);
  EXPECT_EQ(p.GetAutorisationProfesseur(999).Ident, 0u);

  const TRequetesPhoto& photo = *b.R().Photo;
  // The file name uses the Ident of the row, not its article number. With an Ident of 42 the path
  // would be Enseignants\42.jpg.
  const uint32_t identProf = b->XiRessource()->Lire(prof).Ident;
  EXPECT_EQ(photo.GetCheminPhoto(prof, TRequetesPhoto::GenrePhotoProfesseur),
            "Enseignants\\" + QString::number(identProf) + ".jpg");
  EXPECT_EQ(photo.GetCheminPhoto(c1, TRequetesPhoto::GenrePhotoProfesseur), QString());  // not a teacher
  EXPECT_EQ(photo.GetCheminPhoto(999, TRequetesPhoto::GenrePhotoEleve), QString());
  EXPECT_EQ(photo.GetCheminPhoto(prof, 2), QString());
  const uint32_t eleve = b.Eleve("Alice");
  EXPECT_EQ(photo.GetCheminPhoto(eleve, TRequetesPhoto::GenrePhotoEleve),
            "Etudiants\\" + QString::number(b->XiEleve()->Lire(eleve).Ident) + ".jpg");
  EXPECT_FALSE(photo.AUnePhoto(prof, TRequetesPhoto::GenrePhotoProfesseur));
  EXPECT_FALSE(photo.AUnePhoto(eleve, 3));
}

// A placement may have several date rows; they are listed as intervals and joined into one label.
TEST(RequetesPersonnes, DatesDeStage) {
  BasePersonnes b;
  const uint32_t eleve = b.Eleve("Alice");
  const uint32_t stage = b.CreerDepuisDefauts(b->XiStage(), [&](TypeStage& s) { s.NumeroEtudiant = eleve; });
  // Gives two separate intervals of the same placement, 2 to 6 March and 20 to 24 March 2015.
  for (int jour : {2, 20}) {
    b.CreerDepuisDefauts(b->XiDatesDeStage(), [&](TypeDatesDeStage& d) {
      d.NumeroStage = stage;
      d.DateDebut = EncodeDate(2015, 3, jour);
      d.DateFin = EncodeDate(2015, 3, jour + 4);
    });
  }
  const TRequetesStage& s = *b.R().Stage;
  // Must be an ASSERT, because the next line reads index 1 and would run past a shorter list.
  ASSERT_EQ(s.ListeIntervallesDeStage(stage).size(), 2u);
  EXPECT_EQ(double(s.ListeIntervallesDeStage(stage)[1].DateDebut), double(EncodeDate(2015, 3, 20)));
  const QString texte = s.LibelleDatesDeStage(stage, true);
  // Two intervals need one "; " between them and none at the end. The text is printed on failure
  // since the count alone would not explain it.
  EXPECT_EQ(texte.count("; "), 1) << texte.toStdString();
  EXPECT_TRUE(s.LibelleDatesDeStage(999, true).isEmpty());
}

// Who may be removed: a user copy that created a course or receives a
// request stays; a group copy with no member and no request goes.
TEST(RequetesPersonnes, AdministresReferencesEtSupprimables) {
  BasePersonnes b;
  const uint32_t groupe = b.CopieGroupe("Profs", 3);
  const uint32_t groupeVide = b.CopieGroupe("Vide", 4);
  const uint32_t groupeDestinataire = b.CopieGroupe("Dest", 5);
  // Plays two parts: it created the course below, and its membership is what keeps the group
  // "Profs" from being removed.
  const uint32_t createur = b.CopieUtilisateur("Createur", 10, groupe);
  const uint32_t proprietaire = b.CopieUtilisateur("Proprio", 11);
  const uint32_t destinataire = b.CopieUtilisateur("Dest", 12);
  const uint32_t libre = b.CopieUtilisateur("Libre", 13);
  b.Cours([&](TypeCours& c) { c.Createur = TypeModifiant{TypeGenreModifiant::dmUtilisateur, createur}; });
  b.CreerDepuisDefauts(b->XiMatiere(), [&](TypeMatiere& m) {
    m.Libelle = "Physique";
    m.Proprietaire = proprietaire;
  });
  const uint32_t demande = b.CreerDepuisDefauts(b->XiDemandeReservation(), [&](TypeDemandeReservation& d) {
    // The requester is a teacher, so the request refers to user and group copies only through its
    // recipients.
    d.GenreDemandeur = TypeDemandeurDemandeReservation::ddrProfesseur;
    d.NumeroDemandeur = b.Ressource(TypeGenreRessource::Professeur, "P");
  });
  // One request receives two recipients, a user and a group, to cover both values of Genre with
  // the same demand.
  for (TypeAdministre a : {TypeAdministre{TypeGenreAdministre::User, destinataire},
                           TypeAdministre{TypeGenreAdministre::Grp, groupeDestinataire}}) {
    b.CreerDepuisDefauts(b->XiRelationDemandeReservationDestinataire(),
                         [&](TypeRelationDemandeReservationDestinataire& d) {
                           d.NumeroDemandeReservation = demande;
                           d.Destinataire = a;
                         });
  }
  const TRequetesAdministre& r = *b.R().Administre;
  EXPECT_TRUE(r.UtilisateurEstReferenceParCoursOuDemandes(createur));
  EXPECT_FALSE(r.UtilisateurSupprimable(createur));
  // Owning a subject is a separate question from being referenced by courses or requests: this
  // copy answers true to the first and false to the second.
  EXPECT_TRUE(r.UtilisateurEstProprietaire(proprietaire));
  EXPECT_FALSE(r.UtilisateurEstReferenceParCoursOuDemandes(proprietaire));
  EXPECT_FALSE(r.UtilisateurSupprimable(destinataire));
  EXPECT_TRUE(r.UtilisateurSupprimable(libre));
  EXPECT_FALSE(r.GroupeSupprimable(groupe));  // has a member
  EXPECT_TRUE(r.GroupeSupprimable(groupeVide));
  EXPECT_TRUE(r.GroupeEstReference(groupeDestinataire));
  // This group has no member, so the reference by the request is enough to keep it.
  // AdministreSupprimable picks the user or the group rule from Genre.
  EXPECT_FALSE(r.AdministreSupprimable({TypeGenreAdministre::Grp, groupeDestinataire}));
  EXPECT_TRUE(r.AdministreSupprimable({TypeGenreAdministre::User, libre}));
}

// The users base as the planning reads it, and the translation of
// administered references that never raises.
TEST(RequetesPersonnes, AdministresEtBaseUtilisateurs) {
  BasePersonnes b;
  b.Utilisateurs().Utilisateurs = {1, 2};
  b.Utilisateurs().Groupes = {5};
  b.Utilisateurs().Superviseur = 1;
  // User 1 is put in group 5 on purpose: being supervisor must win over the assignment, so its
  // group is still answered as 0 below.
  b.Utilisateurs().Affectations = {{1, 5}, {2, 5}};
  const uint32_t superviseur = b.CopieUtilisateur("Superviseur", 1);
  const uint32_t user = b.CopieUtilisateur("Paul", 2);
  // Original 9 is not among users {1, 2}, and original 6 further down is not among groups {5}.
  // Both copies exist in the planning but have nothing behind them in the users base.
  const uint32_t orphelin = b.CopieUtilisateur("Parti", 9);
  const uint32_t groupe = b.CopieGroupe("Profs", 5);
  const uint32_t groupeOrphelin = b.CopieGroupe("Ancien", 6);
  const TRequetesAdministreUtilisateur& r = *b.R().AdministreUtilisateur;

  EXPECT_TRUE(r.EstSuperviseur(superviseur));
  EXPECT_FALSE(r.EstSuperviseur(user));
  EXPECT_EQ(r.GetCopieSuperviseur(), superviseur);
  // The argument here is a number of the users base, not the article of a copy, and so is the
  // group returned. User 3 is unknown and gets 0.
  EXPECT_EQ(r.GetGroupeUtilisateursSurLePlanning(1), 0u);  // the supervisor has no group
  EXPECT_EQ(r.GetGroupeUtilisateursSurLePlanning(2), 5u);
  EXPECT_EQ(r.GetGroupeUtilisateursSurLePlanning(3), 0u);
  EXPECT_EQ(r.LibelleAdministre({TypeGenreAdministre::User, user}), "Paul");
  EXPECT_EQ(r.LibelleAdministre({TypeGenreAdministre::Grp, groupe}), "Profs");
  EXPECT_TRUE(r.AdministreExisteDansBaseUtilisateurs({TypeGenreAdministre::User, user}));
  EXPECT_FALSE(r.AdministreExisteDansBaseUtilisateurs({TypeGenreAdministre::User, orphelin}));
  EXPECT_TRUE(r.AdministreExisteDansBaseUtilisateurs({TypeGenreAdministre::Grp, groupe}));
  EXPECT_FALSE(r.AdministreExisteDansBaseUtilisateurs({TypeGenreAdministre::Grp, groupeOrphelin}));
  EXPECT_FALSE(r.AdministreExisteDansBaseUtilisateurs({TypeGenreAdministre::Grp, 999}));
  EXPECT_TRUE(TRequetesAdministreUtilisateur::EstUtilisateur({TypeGenreAdministre::User, user}, user));
  // Same number, other kind: users and groups are numbered apart, so a match needs both Genre and
  // number.
  EXPECT_FALSE(TRequetesAdministreUtilisateur::EstUtilisateur({TypeGenreAdministre::Grp, user}, user));

  // Round trip article -> ident -> article.
  TypeAdministre ident, article;
  // The translations return an error object, and a null one means success; hence EXPECT_FALSE for
  // a call that worked. The result goes into the second argument.
  EXPECT_FALSE(r.AdministreDepuisArticle({TypeGenreAdministre::User, user}, ident));
  EXPECT_EQ(ident.NumeroAdministre, b->XiCopieUtilisateur()->Lire(user).Ident);
  EXPECT_FALSE(r.ArticleDepuisAdministre(ident, article));
  EXPECT_EQ(article, (TypeAdministre{TypeGenreAdministre::User, user}));
  EXPECT_FALSE(r.AdministreDepuisArticle({TypeGenreAdministre::Grp, groupe}, ident));
  EXPECT_EQ(ident.Genre, TypeGenreAdministre::Grp);

  // References that must be refused with an exact message. The last one has a valid user number,
  // so only its kind, 2, can cause the refusal, and the message repeats that value.
  const struct {
    TypeAdministre Article;
    const char* Message;
  } refus[] = {
      {{TypeGenreAdministre::User, 999}, "Numero d'administré invalide !"},
      {{TypeGenreAdministre::Grp, 0}, "Numero d'administré invalide !"},
      {{TypeGenreAdministre(2), user}, "Valeur hors bornes TypeGenreAdministre (2)"},
  };
  for (const auto& c : refus) {
    const Ptr<IResultat> erreur = r.AdministreDepuisArticle(c.Article, ident);
    // Must stop the test here, since the message is read through this pointer just after.
    ASSERT_TRUE(erreur) << c.Message;
    EXPECT_EQ(erreur->GetMessage(), c.Message);
  }
  // article still holds the user from the round trip above, so the 0 checked at the end shows that
  // a failure clears the number instead of leaving the old one.
  const Ptr<IResultat> hors = r.ArticleDepuisAdministre({TypeGenreAdministre(7), 1}, article);
  ASSERT_TRUE(hors);
  EXPECT_EQ(hors->GetMessage(), "Valeur hors bornes TypeGenreAdministre (7)");
  EXPECT_EQ(article.NumeroAdministre, 0u);

  // Without a users base nothing of it exists.
  b.Gestion->AvecBaseUtilisateurs = false;
  // The same query object and the same rows are used as before. The answers change only because
  // the flag is looked at on each call and not kept from when the object was obtained.
  EXPECT_FALSE(r.EstSuperviseur(superviseur));
  EXPECT_EQ(r.GetCopieSuperviseur(), 0u);
  EXPECT_FALSE(r.AdministreExisteDansBaseUtilisateurs({TypeGenreAdministre::User, user}));
}

}  // namespace
}  // namespace ks
