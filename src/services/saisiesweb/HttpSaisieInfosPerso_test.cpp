// The details and password entries of every kind of web user, through the
// entry service of a test base with the real services: the calls made by
// kind, a parent's row written once, the old password compared exactly for
// every kind, the new one trimmed and at least of the publication's length,
// each refusal leaving the base as it was.
#include "services/saisiesweb/HttpSaisieInfosPerso.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InvocateursMultiples.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/NotificationsEspacesWeb.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/tables/AutorisationModeProfesseur.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/LongueurMotDePasseEssai.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/DroitsProfil.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/clientserveur/ContexteUtilisateurConnecte.h"
#include "services/saisiesweb/ServiceDuruvOvo.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/testing/SaisiesWebEssai.h"

namespace ks {
namespace http_saisie_infos_perso_test {

using test::TBaseKSTest;

using TAbonneRapports = test::TAbonneRapportsSaisie;
using TIdentiteUtilisateurs = test::TIdentiteSaisieEssai;

// A base with one user of each kind, each with the password "Ancien-123".
struct TStandPerso {
  Ptr<TIdentiteUtilisateurs> Identite = Nouveau<TIdentiteUtilisateurs>();
  test::TStandServicesKS S;
  TBaseXiKS& B = *S.Base;
  TServiceDuruvOvo* Service = dynamic_cast<TServiceDuruvOvo*>(S.Local<IServiceDuruvOvo>().get());
  Ptr<TAbonneRapports> Abonne = Nouveau<TAbonneRapports>();
  uint32_t Prof = 0, Eleve = 0, Personnel = 0, Parent = 0, Utilisateur = 0, Copie = 0;

  TStandPerso() {
    TSingletonDictionnaireExtensions::AjouterExtensions<IGestionUtilisateurConnecte>(
        {IGestionUtilisateurConnecte::IID, IGestionBaseUtilisateurs::IID}, Identite.get());
    TServiceDuruvOvo::ForcerAppelantServeurEspacesWeb(true);
    B.GestionnaireInvocateurs()->GetInvocateurMultiple<INotifSaisieDuruvOvo>()->Abonner(
        Ptr<IInterface>(Abonne->AsIInterface()));
    // The identity's context as these tests had it: all zero.
    Identite->Contexte = {};
    uint32_t profil = 0;
    Prof = test::CreerProfesseurWeb(B, profil);
    Eleve = TBaseKSTest::CreerDepuisDefauts(B.XiEleve(), [](TypeEleve& e) { e.Nom = QStringLiteral("Martin"); });
    Personnel =
        TBaseKSTest::CreerDepuisDefauts(B.XiPersonnel(), [](TypePersonnel& p) { p.Nom = QStringLiteral("Durand"); });
    Parent =
        TBaseKSTest::CreerDepuisDefauts(B.XiResponsable(), [](TypeResponsable& p) { p.Nom = QStringLiteral("Petit"); });
    Login(Prof, TypeGenreConnexion::GConnex_Professeur, "prof");
    Login(Eleve, TypeGenreConnexion::GConnex_Eleve, "eleve");
    Login(Personnel, TypeGenreConnexion::GConnex_Personnel, "personnel");
    Login(Parent, TypeGenreConnexion::GConnex_Responsable, "parent");

    TypeGroupeUtilisateurs g{};
    g.Nom = QStringLiteral("Tous");
    g.Autorisations = GA_Modif;
    TypeEnsembleDroits droits = TousLesDroits();
    droits.Ajouter(Droit::FormatDroitsActuel);
    g.Droits = EnsembleDroitsVersOctets(droits);
    const uint32_t groupe = S.CopieGroupe(Identite->UTI->Groupes()->CreerArticle(g));
    TypeUtilisateur u{};
    u.Nom = QStringLiteral("Secrétaire");
    u.LoginUtilisateur.SetValeurEnClair(QStringLiteral("secretaire"));
    u.MotDePasse.SetValeurEnClair(QStringLiteral("Ancien-123"));
    u.MDPModifiable = true;
    Utilisateur = Identite->UTI->Utilisateurs()->CreerArticle(u);
    Copie = S.CopieUtilisateur(Utilisateur, groupe);
    S.Base.Gestion->ConnecterAvecProfil(Utilisateur, GA_Modif, TousLesDroits());
    // The staff's rows are written by an administrator of the server only.
    S.Base.Gestion->Utilisateurs->Administrateurs.insert(Utilisateur);
  }
  ~TStandPerso() {
    TServiceDuruvOvo::ForcerAppelantServeurEspacesWeb(std::nullopt);
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionUtilisateurConnecte::IID);
  }
  void Login(uint32_t AIndividu, TypeGenreConnexion AGenre, const char* ALogin) {
    TypeAuthentifiant a;
    B.XiAuthentifiant()->InitialiserNouvelArticle(a);
    a.NumeroIndividu = AIndividu;
    a.GenreConnexion = AGenre;
    a.Login.SetValeurEnClair(QString::fromLatin1(ALogin));
    a.MotDePasse.SetValeurEnClair(QStringLiteral("Ancien-123"));
    B.XiAuthentifiant()->CreerArticle(a);
  }
  QString Ident(TXiClientServeur_* AXi, uint32_t ANumero) { return QString::number(AXi->IdentDepuisNumero(ANumero)); }

  // One user: its kind, space, number and table.
  struct TQui {
    int Genre, Espace;
    TXiClientServeur_* Table;
    uint32_t Numero;
  };
  TQui Prof_() { return {0, 0, B.XiRessource(), Prof}; }
  TQui Eleve_() { return {2, 1, B.XiEleve(), Eleve}; }
  TQui Administratif() { return {6, 7, B.XiCopieUtilisateur(), Copie}; }
  TQui Personnel_() { return {8, 8, B.XiPersonnel(), Personnel}; }
  TQui Parent_() { return {18, 13, B.XiResponsable(), Parent}; }

  // The report of the entry of kind ASaisie by AQui with "donnees" ADonnees.
  QString Traiter(int ASaisie, const TQui& AQui, const QString& ADonnees) {
    const QString json = QStringLiteral(R"({"_Signature_":{},"InfosSaisie":{"Saisie":%1,"Espace":%2,)"
                                        R"("Utilisateur":{"G":%3,"N":"%4"}},"donnees":%5})")
                             .arg(ASaisie)
                             .arg(AQui.Espace)
                             .arg(AQui.Genre)
                             .arg(Ident(AQui.Table, AQui.Numero), ADonnees);
    const std::size_t n = Abonne->Rapports.size();
    Service->TraiterSaisiesNet(1, 2, 3, json, nullptr);
    if (Abonne->Rapports.size() != n + 1) {
      ADD_FAILURE() << "no report";
      return QString();
    }
    return Abonne->Rapports.back();
  }
  QString MotDePasse(const TQui& AQui, const QString& AAncien, const QString& ANouveau) {
    return Traiter(0, AQui,
                   QStringLiteral(R"({"MotDePasseAncien":"%1","MotDePasseNouveau":"%2"})").arg(AAncien, ANouveau));
  }
  // The stored clear password of AQui.
  QString Stocke(const TQui& AQui) {
    const TRequetesKS& r = B.Requetes();
    switch (AQui.Genre) {
      case 0: return r.Professeurs->GetMotDePasse(Prof);
      case 2: return r.Eleves->GetMotDePasse(Eleve);
      case 6: return Identite->UTI->Utilisateurs()->Lire(Utilisateur).MotDePasse.GetValeurEnClair();
      case 8: return r.Personnel->GetMotDePasse(Personnel);
      default: return r.Responsable->GetMotDePasse(Parent);
    }
  }
};

const QString cOk = QStringLiteral(R"({"Reponse":{}})");
const QString cRefus = QStringLiteral(R"({"Reponse":{},"Erreur_Saisie":true})");
QString Critique(const char* ATexte) {
  return QStringLiteral(R"({"Reponse":{},"Erreur_Saisie":true,"Erreur_Critique":{"G":1,"L":"%1"}})")
      .arg(QString::fromUtf8(ATexte));
}

TEST(HttpSaisieInfosPerso, ParGenreDUtilisateur) {
  TStandPerso s;
  TBaseXiKS& b = s.B;
  const QString tout =
      QStringLiteral(R"({"Email":"a@b.fr","IndicatifTel":"+33","SMS":"0601020304","AutoriseSMS":true,)"
                     R"("AutoriseEmail":true})");
  EXPECT_EQ(s.Traiter(6, s.Prof_(), tout), cOk);
  EXPECT_EQ(b.XiRessource()->Lire(s.Prof).Email, QStringLiteral("a@b.fr"));
  EXPECT_EQ(b.XiRessource()->Lire(s.Prof).Telephone.Portable.Numero, QStringLiteral("0601020304"));
  EXPECT_TRUE(b.XiRessource()->Lire(s.Prof).AvecReceptionSMS);
  EXPECT_TRUE(b.XiRessource()->Lire(s.Prof).AvecReceptionEMAIL);

  // A teacher sending "AutoriseEmail" alone changes only his e-mail reception.
  const TypeRessource profAvant = b.XiRessource()->Lire(s.Prof);
  EXPECT_EQ(s.Traiter(6, s.Prof_(), QStringLiteral(R"({"AutoriseEmail":false})")), cOk);
  const TypeRessource profApres = b.XiRessource()->Lire(s.Prof);
  EXPECT_FALSE(profApres.AvecReceptionEMAIL);
  EXPECT_EQ(profApres.Email, profAvant.Email);
  EXPECT_EQ(profApres.Telephone.Portable.Numero, profAvant.Telephone.Portable.Numero);
  EXPECT_EQ(profApres.AvecReceptionSMS, profAvant.AvecReceptionSMS);

  EXPECT_EQ(s.Traiter(6, s.Eleve_(), tout), cOk);
  EXPECT_EQ(b.XiEleve()->Lire(s.Eleve).Email, QStringLiteral("a@b.fr"));
  EXPECT_EQ(b.XiEleve()->Lire(s.Eleve).Telephone.Portable.Numero, QStringLiteral("0601020304"));
  EXPECT_TRUE(b.XiEleve()->Lire(s.Eleve).AvecReceptionSMS);

  EXPECT_EQ(s.Traiter(6, s.Personnel_(), tout), cOk);
  EXPECT_EQ(b.XiPersonnel()->Lire(s.Personnel).Email, QStringLiteral("a@b.fr"));
  EXPECT_EQ(b.XiPersonnel()->Lire(s.Personnel).TelephonePortable.Numero, QStringLiteral("0601020304"));

  // A parent: no known key writes nothing; the known ones in one write.
  const TypeResponsable parentAvant = b.XiResponsable()->Lire(s.Parent);
  EXPECT_EQ(s.Traiter(6, s.Parent_(), QStringLiteral(R"({"AutoriseEmail":true,"Autre":1})")), cOk);
  EXPECT_EQ(b.XiResponsable()->Lire(s.Parent).EMail, parentAvant.EMail);
  EXPECT_EQ(b.XiResponsable()->Lire(s.Parent).SMSAutorise, parentAvant.SMSAutorise);
  EXPECT_EQ(s.Traiter(6, s.Parent_(), tout), cOk);
  const TypeResponsable parent = b.XiResponsable()->Lire(s.Parent);
  EXPECT_EQ(parent.EMail, QStringLiteral("a@b.fr"));
  EXPECT_EQ(parent.TelephonePortable.Indicatif, QStringLiteral("+33"));
  EXPECT_EQ(parent.TelephonePortable.Numero, QStringLiteral("0601020304"));
  EXPECT_TRUE(parent.SMSAutorise);

  // An administrative user: the users base has no service here, the e-mail
  // change fails with its cancellation and the entry goes on committed.
  EXPECT_EQ(s.Traiter(6, s.Administratif(), QStringLiteral(R"({"Email":"x@y.fr"})")),
            QStringLiteral(R"({"Reponse":{},"Messages_Erreur":[]})"));
  EXPECT_EQ(s.Identite->UTI->Utilisateurs()->Lire(s.Utilisateur).Email, QString());
  // A text over 1000 characters is cut.
  EXPECT_EQ(s.Traiter(6, s.Eleve_(), QStringLiteral(R"({"Email":"%1"})").arg(QString(1200, QLatin1Char('e')))), cOk);
  EXPECT_EQ(b.XiEleve()->Lire(s.Eleve).Email.size(), 1000);
}

TEST(HttpSaisieMotDePasse, ParGenreDUtilisateur) {
  TStandPerso s;
  // Each kind of user whose change goes through the planning base's services.
  for (const TStandPerso::TQui& qui : {s.Prof_(), s.Eleve_(), s.Personnel_(), s.Parent_()}) {
    SCOPED_TRACE(qui.Genre);
    // A wrong old password, one differing only by case, a new one too short
    // or empty: refused with no text, the stored one kept.
    for (const auto& [ancien, nouveau] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("Faux-1234"), QStringLiteral("Nouveau-456")},
             {QStringLiteral("ancien-123"), QStringLiteral("Nouveau-456")},
             {QStringLiteral("Ancien-123"), QStringLiteral("Court")},
             {QStringLiteral("Ancien-123"), QStringLiteral("   ")}}) {
      EXPECT_EQ(s.MotDePasse(qui, ancien, nouveau), cRefus) << ancien.toStdString() << nouveau.toStdString();
      EXPECT_EQ(s.Stocke(qui), QStringLiteral("Ancien-123"));
    }
    // The new one stored trimmed.
    EXPECT_EQ(s.MotDePasse(qui, QStringLiteral("Ancien-123"), QStringLiteral("  Nouveau-456 ")), cOk);
    EXPECT_EQ(s.Stocke(qui), QStringLiteral("Nouveau-456"));
  }
  // The publication's length, once set, is the least length.
  test::DefinirLongueurMotDePasse(s.B.XiPublicationSurInternet(), 12);
  EXPECT_EQ(s.MotDePasse(s.Prof_(), QStringLiteral("Nouveau-456"), QStringLiteral("Encore-4567")), cRefus);
  EXPECT_EQ(s.MotDePasse(s.Prof_(), QStringLiteral("Nouveau-456"), QStringLiteral("Encore-45678")), cOk);
  EXPECT_EQ(s.Stocke(s.Prof_()), QStringLiteral("Encore-45678"));

  // The administrative user: the case counts for him too; a password he may
  // not change is refused; the users base refusing the change refuses it.
  EXPECT_EQ(s.MotDePasse(s.Administratif(), QStringLiteral("ANCIEN-123"), QStringLiteral("Nouveau-456789")), cRefus);
  EXPECT_EQ(s.MotDePasse(s.Administratif(), QStringLiteral("Ancien-123"), QStringLiteral("Nouveau-456789")), cRefus);
  TypeUtilisateur u = s.Identite->UTI->Utilisateurs()->Lire(s.Utilisateur);
  u.MDPModifiable = false;
  s.Identite->UTI->Utilisateurs()->ModifierArticle(s.Utilisateur, u);
  EXPECT_EQ(s.MotDePasse(s.Administratif(), QStringLiteral("Ancien-123"), QStringLiteral("Nouveau-456789")), cRefus);
  EXPECT_EQ(s.Stocke(s.Administratif()), QStringLiteral("Ancien-123"));

  // Missing values.
  EXPECT_EQ(s.Traiter(0, s.Eleve_(), QStringLiteral(R"({"MotDePasseNouveau":"x"})")),
            Critique("Erreur xml MotDePasseAncien"));
  EXPECT_EQ(s.Traiter(0, s.Eleve_(), QStringLiteral(R"({"MotDePasseAncien":"x"})")),
            Critique("Erreur xml MotDePasseNouveau"));
}

}  // namespace http_saisie_infos_perso_test
}  // namespace ks
