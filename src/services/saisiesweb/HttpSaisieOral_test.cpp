// The oral examination entries through the entry service, with the real
// orals' and course services: creation, a new draw and publication from the
// office's and the teachers' spaces, the week checks before any right, the
// rights, and every refusal leaving the base as it was.
#include "services/saisiesweb/HttpSaisieOral.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InvocateursMultiples.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/NotificationsEspacesWeb.h"
#include "model/interfaces/ServiceKS_DuruvOvo.h"
#include "model/tables/AutorisationModeProfesseur.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseRequetesTest.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/DroitsProfil.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/clientserveur/ContexteUtilisateurConnecte.h"
#include "services/saisiesweb/ServiceDuruvOvo.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/testing/SaisiesWebEssai.h"

namespace ks {
namespace http_saisie_oral_test {

using test::SemainesRequetes;
using test::TBaseKSTest;
using SC = TypeHttpSaisieClientLeger;

using TAbonneEssai = test::TAbonneRapportsSaisie;
using TIdentiteEssai = test::TIdentiteSaisieEssai;

// The oral handler, the text of its last refusal kept (the report does not carry it).
class THttpSaisieOralTemoin : public THttpSaisieOral {
  KS_CLASSE(THttpSaisieOralTemoin, THttpSaisieOral)
 public:
  using THttpSaisieOral::THttpSaisieOral;
  void Saisie(TParametresHttpSaisie& AParametres) override {
    Refus.clear();
    try {
      THttpSaisieOral::Saisie(AParametres);
    } catch (const Exception& e) {
      Refus = e.Message();
      throw;
    }
  }
  QString Refus;
};

// A class of four students, a subject, a teacher P (orals allowed) and a
// teacher Q (not), an administrative user of a group with every right and
// one of a group with none, a course of P and the class placed on week 3.
struct TStandOralWeb {
  Ptr<TIdentiteEssai> Identite = Nouveau<TIdentiteEssai>();
  test::TStandServicesKSSur<test::TBaseRequetesTest> S{TypeVersion{12, 0, 2, 0}};
  test::TBaseRequetesTest& T = S.Base;
  TBaseXiKS& B = *S.Base;
  TServiceDuruvOvo* Service = dynamic_cast<TServiceDuruvOvo*>(S.Local<IServiceDuruvOvo>().get());
  Ptr<TAbonneEssai> Abonne = Nouveau<TAbonneEssai>();
  Ptr<THttpSaisieOralTemoin> Oral;
  uint32_t Copie = 0, CopieSansDroit = 0, P = 0, Q = 0, Classe = 0, Matiere = 0, Cours = 0;

  TStandOralWeb() {
    TSingletonDictionnaireExtensions::AjouterExtensions<IGestionUtilisateurConnecte>(
        {IGestionUtilisateurConnecte::IID, IGestionBaseUtilisateurs::IID}, Identite.get());
    TServiceDuruvOvo::ForcerAppelantServeurEspacesWeb(true);
    B.GestionnaireInvocateurs()->GetInvocateurMultiple<INotifSaisieDuruvOvo>()->Abonner(
        Ptr<IInterface>(Abonne->AsIInterface()));
    Oral = Nouveau<THttpSaisieOralTemoin>(&B, Service->GestionnaireUtilitaires(), Service->XmlDonnee());
    Service->Recenser(SC::HttpSaisieClientLeger_Oral, Oral);
    const auto groupe = [&](bool ATous) {
      TypeGroupeUtilisateurs g{};
      g.Nom = QStringLiteral("G%1").arg(Identite->UTI->Groupes()->NombreArticles());
      g.Autorisations = GA_Modif;
      TypeEnsembleDroits droits = ATous ? TousLesDroits() : TypeEnsembleDroits();
      droits.Ajouter(Droit::FormatDroitsActuel);
      g.Droits = EnsembleDroitsVersOctets(droits);
      return S.CopieGroupe(Identite->UTI->Groupes()->CreerArticle(g));
    };
    TypeUtilisateur u{};
    u.Nom = QStringLiteral("Secrétaire");
    u.LoginUtilisateur.SetValeurEnClair(QStringLiteral("secretaire"));
    const uint32_t utilisateur = Identite->UTI->Utilisateurs()->CreerArticle(u);
    Copie = S.CopieUtilisateur(utilisateur, groupe(true));
    // The services see the user the entry service connects.
    S.Base.Gestion->ConnecterAvecProfil(utilisateur, GA_Modif, TousLesDroits());
    TypeUtilisateur v{};
    v.Nom = QStringLiteral("Stagiaire");
    v.LoginUtilisateur.SetValeurEnClair(QStringLiteral("stagiaire"));
    CopieSansDroit = S.CopieUtilisateur(Identite->UTI->Utilisateurs()->CreerArticle(v), groupe(false));
    for (const bool oraux : {true, false}) {
      const uint32_t profil =
          TBaseKSTest::CreerDepuisDefauts(B.XiAutorisationProfesseur(), [&](TypeAutorisationProfesseur& a) {
            a.OrigineCreation = TypeOrigineCreationAutorisationProfesseur::OCAPr_Utilisateur;
            a.Libelle = oraux ? QStringLiteral("Oraux") : QStringLiteral("Sans oraux");
            a.Autorisations[TypeModeConnectionProfesseur::DOD_Eda] = TypeRubriqueAutorisationProfesseur{};
            TypeAutorisationProfesseurCours& c = a.Autorisations[TypeModeConnectionProfesseur::DOD_Eda].Cours;
            c.AutoriserModificationCours = true;
            c.AutoriserSaisieOraux = oraux;
          });
      (oraux ? P : Q) = T.Ressource(TypeGenreRessource::Professeur, oraux ? QStringLiteral("P") : QStringLiteral("Q"),
                                    [&](TypeRessource& r) { r.NumeroAutorisation = profil; });
    }
    Classe = T.Ressource(TypeGenreRessource::Classe, QStringLiteral("C1"));
    Matiere = TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = QStringLiteral("Anglais"); });
    for (const char* nom : {"Martin", "alice", "Bernard", "zoé"}) T.Inscrire(T.Eleve(QString::fromUtf8(nom)), Classe);
    Cours = CoursDe(SemainesRequetes({3}));
  }
  ~TStandOralWeb() {
    TServiceDuruvOvo::ForcerAppelantServeurEspacesWeb(std::nullopt);
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionUtilisateurConnecte::IID);
  }
  uint32_t CoursDe(const TypeDomaine& ASemaines) {
    const uint32_t c = T.CoursPose(T.Place(1), 4, ASemaines);
    TypeCours cours = B.XiCours()->Lire(c);
    cours.NumeroMatiere = Matiere;
    B.XiCours()->ModifierArticle(c, cours);
    T.Lier(c, Classe, ASemaines);
    T.Lier(c, P, ASemaines, 2);
    return c;
  }
  QString Ident(TXiClientServeur_* AXi, uint32_t ANumero) { return QString::number(AXi->IdentDepuisNumero(ANumero)); }
  // An oral entry with the "oral" item's pairs AOral (and ACours's reference
  // when not 0) from the office's space by user copy ACopie, or from the
  // teachers' space by teacher AProf.
  QString Entree(const QString& AOral, uint32_t ACours, uint32_t ACopie = 0, uint32_t AProf = 0) {
    const QString utilisateur =
        AProf ? QStringLiteral(R"("Espace":0,"Utilisateur":{"G":0,"N":"%1"})").arg(Ident(B.XiRessource(), AProf))
              : QStringLiteral(R"("Espace":7,"Utilisateur":{"G":6,"N":"%1"})")
                    .arg(Ident(B.XiCopieUtilisateur(), ACopie ? ACopie : Copie));
    const QString cours =
        ACours ? QStringLiteral(R"(,"cours":{"N":"%1"})").arg(Ident(B.XiCours(), ACours)) : QString();
    return QStringLiteral(R"({"_Signature_":{"Onglet":3},"InfosSaisie":{"Saisie":13,%1},)"
                          R"("donnees":{"oral":{%2}%3}})")
        .arg(utilisateur, AOral, cours);
  }
  QString RefOral(uint32_t AOral) { return QStringLiteral(R"("E":2,"N":"%1")").arg(Ident(B.XiOral(), AOral)); }
  QString Traiter(const QString& AJSON) {
    const std::size_t n = Abonne->Rapports.size();
    Oral->Refus.clear();
    Service->TraiterSaisiesNet(-3, 77, 5, AJSON, nullptr);
    if (Abonne->Rapports.size() != n + 1) {
      ADD_FAILURE() << "no report for " << AJSON.toStdString();
      return QString();
    }
    return Abonne->Rapports.back();
  }
  QString ReponseOral(uint32_t AOral) {
    return QStringLiteral(R"({"Reponse":{"oral":{"N":"%1"}}})").arg(AOral ? Ident(B.XiOral(), AOral) : QStringLiteral("0"));
  }
  // The oral made on ACours; 0 for none.
  uint32_t OralDe(uint32_t ACours) {
    for (uint32_t n = 1; n < 100; ++n)
      if (B.XiOral()->ArticleExiste(n) && B.XiOral()->Lire(n).NumeroCours == ACours) return n;
    return 0;
  }
  // The orals with their course, duration, distribution and publication; the courses' states.
  QString Etat() {
    QStringList l;
    for (uint32_t n = 1; n < 100; ++n) {
      if (!B.XiOral()->ArticleExiste(n)) continue;
      const TypeOral& o = B.XiOral()->Lire(n);
      l << QStringLiteral("O%1:%2:%3:%4:%5")
               .arg(n)
               .arg(o.NumeroCours)
               .arg(o.DureeOralParEleve)
               .arg(int(o.Repartition))
               .arg(bool(o.EstPublie));
    }
    for (uint32_t n = 1; n < 100; ++n)
      if (B.XiCours()->ArticleExiste(n)) l << QStringLiteral("C%1:%2").arg(n).arg(int(B.XiCours()->Lire(n).Etat));
    return l.join(' ');
  }
};

const QString cRefus = QStringLiteral(R"({"Reponse":{},"Erreur_Saisie":true})");
QString Critique(const QString& ATexte) {
  return QStringLiteral(R"({"Reponse":{},"Erreur_Saisie":true,"Erreur_Critique":{"G":1,"L":"%1"}})").arg(ATexte);
}

// A creation from the office's space, a new draw with another length, then
// "typeRepartition" and "dureeParEleve" read as the web sends them.
TEST(HttpSaisieOral, CreationEtNouveauTirage) {
  TStandOralWeb s;
  EXPECT_EQ(s.Traiter(s.Entree(QStringLiteral(R"("E":1,"dureeParEleve":1,"typeRepartition":1)"), s.Cours)),
            s.ReponseOral(s.OralDe(s.Cours)));
  const uint32_t oral = s.OralDe(s.Cours);
  ASSERT_NE(oral, 0u);
  EXPECT_EQ(s.B.XiOral()->Lire(oral).DureeOralParEleve, 1);
  EXPECT_EQ(s.B.XiOral()->Lire(oral).Repartition, TypeRepartitionOral::ro_aleatoire);
  EXPECT_EQ(s.B.XiCours()->Lire(s.Cours).Etat, TypeEtatCours::Impose) << "locked through the course service";

  // A distribution that is none, and no length: alphabetical, 0 minutes.
  EXPECT_EQ(s.Traiter(s.Entree(s.RefOral(oral) + QStringLiteral(R"(,"typeRepartition":7)"), 0)), s.ReponseOral(oral));
  EXPECT_EQ(s.B.XiOral()->Lire(oral).DureeOralParEleve, 0);
  EXPECT_EQ(s.B.XiOral()->Lire(oral).Repartition, TypeRepartitionOral::ro_alphabetique);
  EXPECT_EQ(s.Traiter(s.Entree(s.RefOral(oral) + QStringLiteral(R"(,"dureeParEleve":2,"typeRepartition":1)"), 0)),
            s.ReponseOral(oral));
  EXPECT_EQ(s.B.XiOral()->Lire(oral).Repartition, TypeRepartitionOral::ro_aleatoire);
  EXPECT_EQ(s.Traiter(s.Entree(s.RefOral(oral) + QStringLiteral(R"(,"dureeParEleve":3,"typeRepartition":-1)"), 0)),
            s.ReponseOral(oral));
  EXPECT_EQ(s.B.XiOral()->Lire(oral).DureeOralParEleve, 3);
  EXPECT_EQ(s.B.XiOral()->Lire(oral).Repartition, TypeRepartitionOral::ro_alphabetique);

  // A course that already has an oral: the orals' service refuses it, which
  // ends the entry and leaves the base as it was.
  const QString avant = s.Etat();
  const QString rapport = s.Traiter(s.Entree(QStringLiteral(R"("E":1,"dureeParEleve":1)"), s.Cours));
  EXPECT_TRUE(rapport.startsWith(QStringLiteral(R"({"Reponse":{},"Erreur_Saisie":true,"Erreur_Critique":{"G":0,)")))
      << rapport.toStdString();
  EXPECT_EQ(s.Etat(), avant);
}

// From the teachers' space: P, who teaches the course and may enter orals,
// makes one; Q may not change the course, and P may not without the right.
TEST(HttpSaisieOral, DEnseignant) {
  TStandOralWeb s;
  const QString avant = s.Etat();
  EXPECT_EQ(s.Traiter(s.Entree(QStringLiteral(R"("E":1)"), s.Cours, 0, s.Q)), cRefus);
  EXPECT_EQ(s.Oral->Refus, QStringLiteral("modification du cours impossible."));
  // Q's course, Q without the orals' right.
  const uint32_t coursQ = s.T.CoursPose(s.T.Place(2), 4, SemainesRequetes({3}));
  s.T.Lier(coursQ, s.Classe, SemainesRequetes({3}));
  s.T.Lier(coursQ, s.Q, SemainesRequetes({3}), 2);
  const QString avantQ = s.Etat();
  EXPECT_EQ(s.Traiter(s.Entree(QStringLiteral(R"("E":1)"), coursQ, 0, s.Q)), cRefus);
  EXPECT_EQ(s.Oral->Refus, QStringLiteral("L'utilisateur n'est pas autorisé à modifier l'oral"));
  EXPECT_EQ(s.Etat(), avantQ);
  (void)avant;
  EXPECT_EQ(s.Traiter(s.Entree(QStringLiteral(R"("E":1,"dureeParEleve":1)"), s.Cours, 0, s.P)),
            s.ReponseOral(s.OralDe(s.Cours)));
  EXPECT_NE(s.OralDe(s.Cours), 0u);
}

// The refusals, each leaving the base as it was: the week checks come
// before any right, a protected course before the change check.
TEST(HttpSaisieOral, RefusLaissentLaBase) {
  TStandOralWeb s;
  const uint32_t deuxSemaines = s.CoursDe(SemainesRequetes({4, 5}));
  const uint32_t verrouille = s.CoursDe(SemainesRequetes({6}));
  auto* temps = dynamic_cast<test::TParametresTempsKSTest*>(s.B.ParametresTemps());
  ASSERT_NE(temps, nullptr);
  temps->FDomaineVerrouillage = SemainesRequetes({6});
  const QString avant = s.Etat();
  const struct {
    QString Entree, Rapport, Refus;
  } cas[] = {
      {QStringLiteral(R"({"_Signature_":{},"InfosSaisie":{"Saisie":13,"Espace":7,"Utilisateur":{"G":6,"N":"%1"}},)"
                      R"("donnees":{}})")
           .arg(s.Ident(s.B.XiCopieUtilisateur(), s.Copie)),
       cRefus, QStringLiteral("Oral JSON non trouvé")},
      {s.Entree(QStringLiteral(R"("E":2)"), 0), Critique(QStringLiteral("Erreur JSON")), {}},
      {s.Entree(QStringLiteral(R"("E":2,"N":"999999")"), 0), cRefus, QStringLiteral("Oral non trouvé")},
      {s.Entree(QStringLiteral(R"("E":1)"), 0), Critique(QStringLiteral("Erreur JSON")), {}},
      {s.Entree(QStringLiteral(R"("E":1)"), 999999), Critique(QStringLiteral("Erreur JSON")), {}},
      {s.Entree(QStringLiteral(R"("E":3)"), s.Cours), cRefus, QStringLiteral("Genre Etat non géré pour saisie génération oral")},
      {s.Entree(QStringLiteral(R"("E":1,"publication":true)"), s.Cours), cRefus,
       QStringLiteral("Genre Etat non géré pour saisie publication oral")},
      {s.Entree(QStringLiteral(R"("E":1)"), deuxSemaines), Critique(QStringLiteral("Domaine incorrect !")), {}},
      // Before any right: by a user with none, by a teacher who does not teach it.
      {s.Entree(QStringLiteral(R"("E":1)"), verrouille, s.CopieSansDroit), Critique(QStringLiteral("Domaine verrouillé !")), {}},
      {s.Entree(QStringLiteral(R"("E":1)"), verrouille, 0, s.Q), Critique(QStringLiteral("Domaine verrouillé !")), {}},
      {s.Entree(QStringLiteral(R"("E":1)"), s.Cours, s.CopieSansDroit), cRefus,
       QStringLiteral("L'utilisateur n'est pas autorisé à modifier l'oral")},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(s.Traiter(c.Entree), c.Rapport) << c.Entree.toStdString();
    if (!c.Refus.isEmpty()) EXPECT_EQ(s.Oral->Refus, c.Refus) << c.Entree.toStdString();
  }
  EXPECT_EQ(s.Etat(), avant);

  // An oral whose course became protected against the teacher is not drawn again.
  ASSERT_EQ(s.Traiter(s.Entree(QStringLiteral(R"("E":1,"dureeParEleve":1)"), s.Cours)),
            s.ReponseOral(s.OralDe(s.Cours)));
  const uint32_t oral = s.OralDe(s.Cours);
  TypeCours c = s.B.XiCours()->Lire(s.Cours);
  c.Protection = TypeProtectionAcces::AccesProtege;
  s.B.XiCours()->ModifierArticle(s.Cours, c);
  const QString apres = s.Etat();
  EXPECT_EQ(s.Traiter(s.Entree(s.RefOral(oral) + QStringLiteral(R"(,"dureeParEleve":2)"), 0, 0, s.P)), cRefus);
  EXPECT_EQ(s.Oral->Refus, QStringLiteral("Cours protégé"));
  EXPECT_EQ(s.Etat(), apres);
}

// Publishing needs a publishable oral; a published one can always be withdrawn.
TEST(HttpSaisieOral, Publication) {
  TStandOralWeb s;
  ASSERT_EQ(s.Traiter(s.Entree(QStringLiteral(R"("E":1,"dureeParEleve":1)"), s.Cours)),
            s.ReponseOral(s.OralDe(s.Cours)));
  const uint32_t oral = s.OralDe(s.Cours);
  const QString publier = s.Entree(s.RefOral(oral) + QStringLiteral(R"(,"publication":true)"), 0);
  const QString retirer = s.Entree(s.RefOral(oral) + QStringLiteral(R"(,"publication":false)"), 0);
  TypeMatiere m = s.B.XiMatiere()->Lire(s.Matiere);
  m.EstPublie = false;
  s.B.XiMatiere()->ModifierArticle(s.Matiere, m);
  EXPECT_EQ(s.Traiter(publier), cRefus) << "subject not published";
  EXPECT_EQ(s.Oral->Refus, QStringLiteral("Oral non publiable"));
  EXPECT_FALSE(bool(s.B.XiOral()->Lire(oral).EstPublie));
  m.EstPublie = true;
  s.B.XiMatiere()->ModifierArticle(s.Matiere, m);
  EXPECT_EQ(s.Traiter(publier), s.ReponseOral(oral));
  EXPECT_TRUE(bool(s.B.XiOral()->Lire(oral).EstPublie));
  // The subject withdrawn: the published oral is still withdrawn.
  m.EstPublie = false;
  s.B.XiMatiere()->ModifierArticle(s.Matiere, m);
  EXPECT_EQ(s.Traiter(retirer), s.ReponseOral(oral));
  EXPECT_FALSE(bool(s.B.XiOral()->Lire(oral).EstPublie));
  EXPECT_EQ(s.Traiter(publier), cRefus);
  EXPECT_FALSE(bool(s.B.XiOral()->Lire(oral).EstPublie));
  // The service's own refusal (the course protected against the teacher) is
  // the entry's: no answer as if the oral had been withdrawn.
  m.EstPublie = true;
  s.B.XiMatiere()->ModifierArticle(s.Matiere, m);
  ASSERT_EQ(s.Traiter(publier), s.ReponseOral(oral));
  TypeCours c = s.B.XiCours()->Lire(s.Cours);
  c.Protection = TypeProtectionAcces::AccesProtege;
  s.B.XiCours()->ModifierArticle(s.Cours, c);
  const QString avant = s.Etat();
  EXPECT_EQ(s.Traiter(s.Entree(s.RefOral(oral) + QStringLiteral(R"(,"publication":false)"), 0, 0, s.P)), cRefus);
  EXPECT_FALSE(s.Oral->Refus.isEmpty());
  EXPECT_TRUE(bool(s.B.XiOral()->Lire(oral).EstPublie));
  EXPECT_EQ(s.Etat(), avant);
}

}  // namespace http_saisie_oral_test
}  // namespace ks
