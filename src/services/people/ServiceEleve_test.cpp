// The students' service: creation with its login and generated password,
// the password policy at its bounds, the conflicts of identifiers, national
// numbers, logins and CAS identifiers (each refusal leaving the student as
// it was), the rights of the bulk forms, the deletion's cascade through the
// other services (the sent letters' and SMS' own, fakes of the others that
// journal its order; the whole road over the real services is
// SuppressionEleve_test.cpp) with a failure rolling all of it back, a call
// through a client's proxy, and the admission modes.
#include "services/people/ServiceEleve.h"

#include <gtest/gtest.h>

#include <set>

#include "core/serialisation/ValeursChiffrees.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_ModaliteAdmission.h"
#include "services/people/ServicesReferencePersonnes.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesKS.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_Assurance.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_ModaliteAdmission.h"
#include "model/tables/TableKS_MotifCotisation.h"
#include "model/tables/TableKS_Mutuelle.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_RelationEleveResponsable.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Stage.h"
#include "model/interfaces/ServiceKS_Stage.h"
#include "model/testing/LongueurMotDePasseEssai.h"
#include "model/testing/ServiceKS_AbsenceEleve_Refus.h"
#include "model/testing/ServiceKS_Eleve_Refus.h"
#include "model/testing/ServiceKS_Famille_Refus.h"
#include "model/testing/ServiceKS_Photo_Refus.h"
#include "model/testing/ServiceKS_RelationEleveResponsable_Refus.h"
#include "services/testing/CourrierEssai.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_eleve_test {
using O = TypeOptionOperationTableau;
using test::ClasseLevee;
using test::TStandServicesKS;

using test::Login;
using test::MotDePasse;
using test::TJournalCascade;
QString NomDe(const Ptr<IResultat>& AResultat) {
  const TObject* o = dynamic_cast<const TObject*>(AResultat.get());
  return o ? o->ClassName() : QString();
}

// Fakes of the services the deletion calls, each writing
// its call to one journal; the absences and guardian links are deleted from
// their tables as their services would, so that the row may go. APanne
// names the call that raises instead. The sent letters and SMS are the real
// services: the changes of their rows go to the same journal (the one APanne
// names refused by the table).
QString Liste(std::span<const uint32_t> ANumeros) {
  QStringList l;
  for (uint32_t n : ANumeros) l.push_back(QString::number(n));
  return l.join(QLatin1Char(','));
}

class TFamillesEssai : public TObjetInterfacable, public TRefusEssai<IServiceFamille> {
  KS_CLASSE(TFamillesEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceFamille)
 public:
  explicit TFamillesEssai(TJournalCascade* AJournal) : TObjetInterfacable(true), J(AJournal) {}
  Ptr<IResultat> EnleverSousFamillesAElementDuGenre(TypeGenreFamilles AGenre, uint32_t ANumero,
                                                    TypeOptionOperationTableau AOption) override {
    J->Noter(QStringLiteral("familles %1 %2 %3").arg(int(AGenre)).arg(ANumero).arg(int(AOption)));
    return nullptr;
  }
  TJournalCascade* J;
};
class TAbsencesEssai : public TObjetInterfacable, public TRefusEssai<IServiceAbsenceEleve> {
  KS_CLASSE(TAbsencesEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceAbsenceEleve)
 public:
  TAbsencesEssai(TJournalCascade* AJournal, TXiAbsenceEleve* ATable)
      : TObjetInterfacable(true), J(AJournal), Table(ATable) {}
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ANumeros, TypeOptionOperationTableau AOption) override {
    J->Noter(QStringLiteral("absences [%1] %2").arg(Liste(ANumeros)).arg(int(AOption)));
    for (uint32_t n : ANumeros) Table->SupprimerArticle(n);
    return nullptr;
  }
  TJournalCascade* J;
  TXiAbsenceEleve* Table;
};
class TRelationsEssai : public TObjetInterfacable, public TRefusEssai<IServiceRelationEleveResponsable> {
  KS_CLASSE(TRelationsEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceRelationEleveResponsable)
 public:
  TRelationsEssai(TJournalCascade* AJournal, TXiRelationEleveResponsable* ATable)
      : TObjetInterfacable(true), J(AJournal), Table(ATable) {}
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ANumeros, TypeOptionOperationTableau AOption) override {
    J->Noter(QStringLiteral("responsables [%1] %2").arg(Liste(ANumeros)).arg(int(AOption)));
    for (uint32_t n : ANumeros) Table->SupprimerArticle(n);
    return nullptr;
  }
  TJournalCascade* J;
  TXiRelationEleveResponsable* Table;
};
class TPhotosEssai : public TObjetInterfacable, public TRefusEssai<IServicePhoto> {
  KS_CLASSE(TPhotosEssai, TObjetInterfacable)
  KS_INTERFACES(IServicePhoto)
 public:
  explicit TPhotosEssai(TJournalCascade* AJournal) : TObjetInterfacable(true), J(AJournal) {}
  void SupprimerPhotoIndividu(uint32_t ANumero, TypeGenreIndividu AGenre) override {
    J->Noter(QStringLiteral("photo %1 %2").arg(ANumero).arg(int(AGenre)));
  }
  TJournalCascade* J;
};

// A base with the real students', logins', reference, sent letters' and
// SMS' services and the fakes above, a user holding ADroits.
struct StandEleves {
  // At a version that stores every list a student points to (a client's proxy finds them by name).
  TStandServicesKS Stand{TypeVersion{12, 0, 0, 0}};
  TBaseXiKS& B = *Stand.Base;
  TXiEleve& Eleves = *B.XiEleve();
  TXiAuthentifiant& Logins = *B.XiAuthentifiant();
  TJournalCascade Cascade;
  Ptr<TFamillesEssai> Familles = Nouveau<TFamillesEssai>(&Cascade);
  Ptr<TAbsencesEssai> Absences = Nouveau<TAbsencesEssai>(&Cascade, B.XiAbsenceEleve());
  Ptr<TRelationsEssai> Relations = Nouveau<TRelationsEssai>(&Cascade, B.XiRelationEleveResponsable());
  Ptr<TPhotosEssai> Photos = Nouveau<TPhotosEssai>(&Cascade);
  Ptr<IServiceEleve> Service;

  static constexpr std::initializer_list<Droit> TousDroits = {Droit::CreerEleve, Droit::ModifierEleve,
                                                              Droit::SupprimerEleve};

  explicit StandEleves(std::initializer_list<Droit> ADroits = TousDroits) {
    essai::InstallerServiceEssai<IServiceFamille>(*Stand.Proxies, Familles.get());
    essai::InstallerServiceEssai<IServiceAbsenceEleve>(*Stand.Proxies, Absences.get());
    essai::InstallerServiceEssai<IServiceRelationEleveResponsable>(*Stand.Proxies, Relations.get());
    essai::InstallerServiceEssai<IServicePhoto>(*Stand.Proxies, Photos.get());
    Service = Stand.Local<IServiceEleve>();
    Droits(ADroits);
  }
  void Droits(std::initializer_list<Droit> ADroits) {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De(ADroits));
  }
  TServiceEleve& Concret() { return *dynamic_cast<TServiceEleve*>(Service.get()); }
  void Longueur(uint32_t AValeur) {
    test::DefinirLongueurMotDePasse(B.XiPublicationSurInternet(), AValeur);
  }
  uint32_t Creer(const QString& ANom, const QString& APrenom = QStringLiteral("Anne")) {
    uint32_t n = 0;
    Service->Creer(ANom, APrenom, 0, true, n);
    return n;
  }
  uint32_t LoginDe(uint32_t AEleve) { return B.Requetes().Eleves->GetAuthentifiantDEleve(AEleve); }
  QString LoginClair(uint32_t AEleve) { return Logins.Lire(LoginDe(AEleve)).Login.GetValeurEnClair(); }
  QString MotDePasseClair(uint32_t AEleve) { return Logins.Lire(LoginDe(AEleve)).MotDePasse.GetValeurEnClair(); }
};

bool DansLeJeu(const QString& AMotDePasse) {
  static const QString jeu = QStringLiteral("23456789abcdefghjkmnpqrstuvwxyzABCDEFGHJKMNPQRSTUVWXYZ");
  std::set<QChar> vus;
  for (const QChar c : AMotDePasse)
    if (!jeu.contains(c) || !vus.insert(c).second) return false;
  return true;
}

// Creation: the row, a login from the name without spaces (2, 3... among
// students' logins only), a password of the policy's length (never below
// 8) from the allowed characters, all different.
TEST(ServiceEleve, CreationLoginEtMotDePasse) {
  struct Cas {
    uint32_t Parametre;
    int32_t Longueur;
  } cas[] = {{0, 8}, {3, 8}, {8, 8}, {12, 12}, {54, 54}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Parametre);
    StandEleves s;
    if (c.Parametre) s.Longueur(c.Parametre);
    // A teacher with the same login does not push the students' numbering.
    uint32_t autre = 0;
    TypeRessource r;
    s.B.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
    const uint32_t prof = s.B.XiRessource()->CreerArticle(r);
    TypeAuthentifiant a;
    s.Logins.InitialiserNouvelArticle(a);
    a.NumeroIndividu = prof;
    a.GenreConnexion = TypeGenreConnexion::GConnex_Professeur;
    a.Login = Login(QStringLiteral("DeLaTour"));
    autre = s.Logins.CreerArticle(a);
    ASSERT_NE(autre, 0u);

    const uint32_t e1 = s.Creer(QStringLiteral("De La Tour")), e2 = s.Creer(QStringLiteral("De La Tour"), "Paul");
    EXPECT_EQ(s.Eleves.Lire(e1).Nom, QStringLiteral("De La Tour"));
    EXPECT_TRUE(bool(s.Eleves.Lire(e1).InfoNaissance.Sexe));
    EXPECT_EQ(s.LoginClair(e1), QStringLiteral("DeLaTour"));
    EXPECT_EQ(s.LoginClair(e2), QStringLiteral("DeLaTour2"));
    for (uint32_t e : {e1, e2}) {
      const QString m = s.MotDePasseClair(e);
      EXPECT_EQ(m.size(), c.Longueur);
      EXPECT_TRUE(DansLeJeu(m)) << m.toStdString();
    }
  }
}

// A policy no generated password can meet, or a missing right, creates
// nothing: neither the row nor a login.
TEST(ServiceEleve, CreationRefuseeNeLaisseRien) {
  {
    StandEleves s;
    s.Longueur(55);
    uint32_t n = 7;
    EXPECT_EQ(ClasseLevee([&] { s.Service->Creer("Martin", "Anne", 0, false, n); }),
              QStringLiteral("TResultatBaseContexteIncorrect"));
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(s.Eleves.NombreArticles(), 0);
    EXPECT_EQ(s.Logins.NombreArticles(), 0);
  }
  {
    StandEleves s({Droit::ModifierEleve, Droit::SupprimerEleve});
    uint32_t n = 0;
    EXPECT_EQ(ClasseLevee([&] { s.Service->Creer("Martin", "Anne", 0, false, n); }),
              QStringLiteral("TResultatBaseDroitsInsuffisants"));
    EXPECT_EQ(s.Eleves.NombreArticles(), 0);
  }
}

// Typed passwords: at least the setting (8 when it is 0); generated ones:
// within [max(setting, 8), 54], a length outside refused before any student.
TEST(ServiceEleve, LongueursDesMotsDePasseAuxBornes) {
  struct Cas {
    uint32_t Parametre;
    int32_t Longueur;
    bool Generee;
    bool Accepte;
  } cas[] = {
      {0, 7, false, false}, {0, 8, false, true},  {3, 2, false, false}, {3, 3, false, true},
      {0, 7, true, false},  {0, 8, true, true},   {3, 7, true, false},  {3, 8, true, true},
      {10, 9, true, false}, {10, 10, true, true}, {0, 54, true, true},  {0, 55, true, false},
      {0, 0, true, false},  {0, -1, true, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.Parametre).arg(c.Longueur).arg(c.Generee).toStdString());
    StandEleves s;
    const uint32_t e = s.Creer("Martin"), f = s.Creer("Durand");
    if (c.Parametre) s.Longueur(c.Parametre);
    const QString avant = s.MotDePasseClair(e), avantF = s.MotDePasseClair(f);
    QString leve;
    if (c.Generee) {
      const uint32_t eleves[] = {e, f};
      leve = ClasseLevee([&] { s.Service->GenererAutomatiquementMotDePasseTableau(eleves, c.Longueur, O::OOT_ContinuerSiErreur); });
    } else {
      const QString texte = QStringLiteral("abcdefghjk").left(c.Longueur);
      leve = ClasseLevee([&] { s.Service->ModifierMotDePasse(e, MotDePasse(texte), false); });
    }
    if (c.Accepte) {
      EXPECT_EQ(leve, QString());
      EXPECT_EQ(s.MotDePasseClair(e).size(), c.Longueur);
      if (c.Generee) {
        EXPECT_TRUE(DansLeJeu(s.MotDePasseClair(f)));
        EXPECT_EQ(s.MotDePasseClair(f).size(), c.Longueur);
      }
    } else {
      EXPECT_EQ(leve, c.Generee ? QStringLiteral("TResultatBaseContexteIncorrect")
                                : QStringLiteral("TResultatBaseModificationElementImpossible"));
      EXPECT_EQ(s.MotDePasseClair(e), avant);
      EXPECT_EQ(s.MotDePasseClair(f), avantF);
    }
  }
}

// Conflicts with another student are refused (raised or returned), never
// swallowed; every refusal leaves both students as they were.
TEST(ServiceEleve, ConflitsDIdentifiants) {
  StandEleves s;
  const uint32_t a = s.Creer("Martin"), b = s.Creer("Durand");
  s.Service->ModifierIdentifiant(b, "UID-B");
  ASSERT_EQ(s.Service->ModifierNumeroNational(b, "NAT-B"), nullptr);
  s.Service->ModifierIdentifiantCAS(b, Login("cas.b"));
  s.Service->ModifierTelephonePortable(b, "0600000000");
  ASSERT_EQ(s.Eleves.Lire(b).Identifiant, QStringLiteral("UID-B"));
  const TypeEleve avantA = s.Eleves.Lire(a);
  const QString loginA = s.LoginClair(a);

  struct Cas {
    const char* Nom;
    std::function<QString()> Appel;
    const char* Attendu;
  } cas[] = {
      {"identifiant d'un autre", [&] { return ClasseLevee([&] { s.Service->ModifierIdentifiant(a, "UID-B"); }); },
       "TResultatBaseIdentifiantDejaAffecte"},
      {"numéro national d'un autre", [&] { return NomDe(s.Service->ModifierNumeroNational(a, "NAT-B")); },
       "TResultatBaseModificationElementImpossible"},
      {"login d'un autre", [&] { return ClasseLevee([&] { s.Service->ModifierIdentifiantConnexion(a, Login("Dur and")); }); },
       "TResultatBaseLoginDejaUtilise"},
      {"login vide", [&] { return ClasseLevee([&] { s.Service->ModifierIdentifiantConnexion(a, Login("   ")); }); },
       "TResultatBaseModificationImpossible"},
      {"CAS d'un autre", [&] { return ClasseLevee([&] { s.Service->ModifierIdentifiantCAS(a, Login("cas.b")); }); },
       "TResultatBaseIdentifiantDejaAffecte"},
      {"SMS sans portable", [&] { return NomDe(s.Service->ModifierReceptionSMS(a, true)); },
       "TResultatBaseSMSimpossibleEtudiantSansNoTelephone"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(c.Appel(), QString::fromUtf8(c.Attendu));
    const TypeEleve& ea = s.Eleves.Lire(a);
    EXPECT_EQ(ea.Identifiant, avantA.Identifiant);
    EXPECT_EQ(ea.NumeroNational, avantA.NumeroNational);
    EXPECT_FALSE(bool(ea.AvecReceptionSMS));
    EXPECT_EQ(s.LoginClair(a), loginA);
    EXPECT_EQ(s.B.Requetes().Eleves->GetAuthentifiantCASDEleve(a), 0u);
    EXPECT_EQ(s.Eleves.Lire(b).Identifiant, QStringLiteral("UID-B"));
    EXPECT_EQ(s.B.Requetes().Eleves->ChercherEleveParIdentifiantCAS("cas.b"), b);
  }
  // What is accepted: its own identifier again, empty texts, a login with inner spaces.
  s.Service->ModifierIdentifiant(b, "UID-B");
  EXPECT_EQ(s.Service->ModifierNumeroNational(a, ""), nullptr);
  s.Service->ModifierIdentifiantConnexion(a, Login(" Ma rtin 7 "));
  EXPECT_EQ(s.LoginClair(a), QStringLiteral("Martin7"));
  EXPECT_EQ(s.Service->ModifierReceptionSMS(b, true), nullptr);
  EXPECT_TRUE(bool(s.Eleves.Lire(b).AvecReceptionSMS));
  s.Service->EffacerIdentifiantTableau(std::vector<uint32_t>{b}, O::OOT_AnnulerSiErreur);
  s.Service->ModifierIdentifiant(a, "UID-B");
  EXPECT_EQ(s.Eleves.Lire(a).Identifiant, QStringLiteral("UID-B"));
}

// A CAS identifier is changed by clearing it first; blanks are removed.
TEST(ServiceEleve, IdentifiantCASEfface_puisRedonne) {
  StandEleves s;
  const uint32_t a = s.Creer("Martin");
  s.Service->ModifierIdentifiantCAS(a, Login(" cas. a "));
  EXPECT_EQ(s.B.Requetes().Eleves->ChercherEleveParIdentifiantCAS("cas.a"), a);
  EXPECT_EQ(ClasseLevee([&] { s.Service->ModifierIdentifiantCAS(a, Login("cas.z")); }),
            QStringLiteral("TResultatBaseIdentifiantCASDejaAffecte"));
  s.Service->EffacerIdentifiantCASTableau(std::vector<uint32_t>{a}, O::OOT_AnnulerSiErreur);
  EXPECT_EQ(s.B.Requetes().Eleves->GetAuthentifiantCASDEleve(a), 0u);
  s.Service->ModifierIdentifiantCAS(a, Login("cas.z"));
  EXPECT_EQ(s.B.Requetes().Eleves->ChercherEleveParIdentifiantCAS("cas.z"), a);
}

// The CAS identifier through a client's proxy, by case: a student given his
// own identifier again (blanks apart) keeps it as it is and hears no error;
// another's is refused, a second one over his refused, an empty one clears
// it, and the right is asked first. Martin holds "cas.a", Durand "cas.b".
TEST(ServiceEleve, IdentifiantCASParLeProxyDUnClient) {
  struct Cas {
    const char* Nom;
    const char* Identifiant;
    bool SansDroit;
    const char* Leve;       // the class raised, "" nothing
    const char* CasApres;   // Martin's CAS identifier after the call, "" none
  } cas[] = {
      {"le sien a nouveau", "cas.a", false, "", "cas.a"},
      {"le sien avec des blancs", " cas. a ", false, "", "cas.a"},
      {"celui d'un autre", "cas.b", false, "TResultatBaseIdentifiantDejaAffecte", "cas.a"},
      {"un autre par-dessus le sien", "cas.z", false, "TResultatBaseIdentifiantCASDejaAffecte", "cas.a"},
      {"vide: effacé", "", false, "", ""},
      {"le sien sans le droit", "cas.a", true, "TResultatBaseDroitsInsuffisants", "cas.a"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    StandEleves s;
    const uint32_t a = s.Creer("Martin"), b = s.Creer("Durand");
    s.Service->ModifierIdentifiantCAS(a, Login("cas.a"));
    s.Service->ModifierIdentifiantCAS(b, Login("cas.b"));
    const uint32_t rangee = s.B.Requetes().Eleves->GetAuthentifiantCASDEleve(a);
    ASSERT_NE(rangee, 0u);
    const int32_t logins = s.Logins.NombreArticles();
    if (c.SansDroit) s.Droits({Droit::CreerEleve});
    const Ptr<IServiceEleve> client = s.Stand.Distant<IServiceEleve>();
    EXPECT_EQ(ClasseLevee([&] { client->ModifierIdentifiantCAS(a, Login(c.Identifiant)); }),
              QString::fromUtf8(c.Leve));
    const uint32_t apres = s.B.Requetes().Eleves->GetAuthentifiantCASDEleve(a);
    if (*c.CasApres) {
      EXPECT_EQ(apres, rangee) << "the same row, untouched";
      EXPECT_EQ(s.Logins.Lire(apres).Login.GetValeurEnClair(), QString::fromUtf8(c.CasApres));
      EXPECT_EQ(s.Logins.NombreArticles(), logins);
    } else {
      EXPECT_EQ(apres, 0u);
    }
    EXPECT_EQ(s.B.Requetes().Eleves->ChercherEleveParIdentifiantCAS("cas.b"), b);
  }
}

// The bulk forms test the right per student: every student failed under
// OOT_ContinuerSiErreur, a raise at the first under OOT_AnnulerSiErreur;
// nothing written either way.
TEST(ServiceEleve, DroitDesFormesTableauParEleve) {
  StandEleves s;
  const uint32_t a = s.Creer("Martin"), b = s.Creer("Durand");
  s.Droits({Droit::CreerEleve});
  const uint32_t eleves[] = {a, b};
  const Ptr<IResultat> r = s.Service->ModifierSexeTableau(eleves, false, O::OOT_ContinuerSiErreur);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->EstErreur());
  const Ptr<IResultatOperationTableau> t = Supports<IResultatOperationTableau>(r.get());
  ASSERT_TRUE(t);
  EXPECT_EQ(t->NombreSucces(), 0);
  EXPECT_EQ(t->NumerosEnErreur(), (TCardinalDynArray{a, b}));
  const Ptr<IResultat> leve =
      test::ResultatLeve([&] { s.Service->ModifierSexeTableau(eleves, false, O::OOT_AnnulerSiErreur); });
  ASSERT_TRUE(leve);
  ASSERT_EQ(leve->NbResultats(), 1);
  EXPECT_EQ(leve->GetResultats()[0]->GetMessage(), QStringLiteral("Droits insuffisants"));
  EXPECT_EQ(Supports<IResultatOperationTableau>(leve.get())->NumerosEnErreur(), (TCardinalDynArray{a}));
  EXPECT_TRUE(bool(s.Eleves.Lire(a).InfoNaissance.Sexe));
  EXPECT_TRUE(bool(s.Eleves.Lire(b).InfoNaissance.Sexe));
}

// The references a setter checks: a missing place, country, province or
// admission mode raises and writes nothing; 0 clears.
TEST(ServiceEleve, ReferencesControlees) {
  StandEleves s;
  const uint32_t a = s.Creer("Martin");
  uint32_t mode = 0;
  s.Stand.Local<IServiceModaliteAdmission>()->Creer("Concours", mode);
  s.Service->ModifierModaliteAdmission(a, mode);
  const std::function<void()> appels[] = {
      [&] { s.Service->ModifierLieu(a, 99); },          [&] { s.Service->ModifierVille(a, 99); },
      [&] { s.Service->ModifierPays(a, 99); },          [&] { s.Service->ModifierPaysAdresse(a, 99); },
      [&] { s.Service->ModifierProvinceAdresse(a, 99); }, [&] { s.Service->ModifierModaliteAdmission(a, 99); },
      [&] { s.Service->ModifierNom(99, "X"); },
  };
  for (const auto& appel : appels) EXPECT_THROW(appel(), EExceptionArticleInexistant);
  EXPECT_EQ(s.Eleves.Lire(a).InfoAnnee.NumeroModaliteAdmission, mode);
  s.Service->ModifierModaliteAdmission(a, 0);
  EXPECT_EQ(s.Eleves.Lire(a).InfoAnnee.NumeroModaliteAdmission, 0u);
}

// A student with a membership, two absences, a guardian, a photo, a letter
// and an SMS sent to him and about him; a letter and an SMS to the other.
struct StandSuppression : StandEleves {
  uint32_t E = Creer("Martin"), Autre = Creer("Durand");
  uint32_t Classe = 0, Responsable = 0, Lien = 0;
  uint32_t LettreE = 0, SMSE = 0, LettreAutre = 0, SMSAutre = 0;
  std::vector<uint32_t> AbsencesE;
  uint32_t Lettre(uint32_t AEleve) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiLettreEnvoyee(), [&](TypeLettreEnvoyee& l) {
      l._GenreDestinataire = l._GenreCible = int32_t(TypeGenreIndividu::GI_Etudiant);
      l.NumeroDestinataire = l.NumeroCible = AEleve;
      l.NomDestinataire = QStringLiteral("Martin");
    });
  }
  uint32_t SMS(uint32_t AEleve) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiSMSEnvoye(), [&](TypeSMSEnvoye& m) {
      m.VMSMID = QStringLiteral("sms-%1").arg(AEleve);
      m._GenreDestinataire = m._GenreCible = int32_t(TypeGenreIndividu::GI_Etudiant);
      m.NumeroDestinataire = m.NumeroCible = AEleve;
      m.Texte = QStringLiteral("Rappel");
    });
  }
  StandSuppression() {
    LettreE = Lettre(E), LettreAutre = Lettre(Autre);
    SMSE = SMS(E), SMSAutre = SMS(Autre);
    // The sent rows' changes in the cascade's journal, in their order.
    B.XiLettreEnvoyee()->NouveauHook<test::THookCascadeEssai>(QStringLiteral("lettres"), &Cascade);
    B.XiSMSEnvoye()->NouveauHook<test::THookCascadeEssai>(QStringLiteral("sms"), &Cascade);
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Classe);
    r.Nom = QStringLiteral("6A");
    Classe = B.XiRessource()->CreerArticle(r);
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessourceEleve(), [&](TypeRelationRessourceEleve& l) {
      l.GenreRessource = TypeGenreRessource::Classe;
      l.NumeroRessource = Classe;
      l.NumeroEleve = E;
    });
    for (uint32_t semaine : {3u, 5u})
      AbsencesE.push_back(test::TBaseKSTest::CreerDepuisDefauts(B.XiAbsenceEleve(), [&](TypeAbsenceEleve& x) {
        x.NumeroEleve = E;
        x.SemaineDebut = x.SemaineFin = semaine;
        x.PlaceFin = 2;
      }));
    Responsable = test::TBaseKSTest::CreerDepuisDefauts(B.XiResponsable(), [](TypeResponsable& p) { p.Nom = "Martin"; });
    Lien = test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationEleveResponsable(), [&](TypeRelationEleveResponsable& l) {
      l.NumeroEleve = E;
      l.NumeroResponsable = Responsable;
      l.Niveau = 1;
    });
    const uint32_t fichier = test::TBaseKSTest::CreerDepuisDefauts(
        B.XiFichierExterne(), [](TypeFichierExterne& f) { f.Genre = 10, f.CheminRelatif = "Etudiants\\1.jpg"; });
    Service->AffecterPhoto(E, fichier);
    Service->ModifierIdentifiantCAS(E, Login("cas.m"));
  }
  QStringList Attendus() const {
    const QString etudiant = QString::number(int(TypeGenreIndividu::GI_Etudiant));
    return {QStringLiteral("familles %1 %2 0").arg(int(TypeGenreFamilles::GF_Eleves)).arg(E),
            // The student forgotten as the recipient, then as the subject.
            QStringLiteral("lettres~%1").arg(LettreE), QStringLiteral("lettres~%1").arg(LettreE),
            QStringLiteral("sms~%1").arg(SMSE), QStringLiteral("sms~%1").arg(SMSE),
            QStringLiteral("absences [%1] 0").arg(Liste(AbsencesE)),
            QStringLiteral("responsables [%1] 0").arg(Lien),
            QStringLiteral("photo %1 %2").arg(E).arg(etudiant)};
  }
};

// Deletion: each service told in its order, the student's memberships and
// both logins gone, the guardian kept, the other student untouched.
TEST(ServiceEleve, SuppressionEnCascade) {
  StandSuppression s;
  s.Stand.AppelDistant([&] { s.Service->Supprimer(s.E); });
  EXPECT_EQ(s.Cascade.Appels, s.Attendus());
  EXPECT_FALSE(s.Eleves.ArticleExiste(s.E));
  EXPECT_TRUE(s.B.XiRelationRessourceEleve()->IdentsParEleve(s.E).empty());
  EXPECT_TRUE(s.Logins.IdentsParIndividuEtGenreConnexion(s.E, TypeGenreConnexion::GConnex_Eleve).empty());
  EXPECT_TRUE(s.B.XiResponsable()->ArticleExiste(s.Responsable));
  EXPECT_TRUE(s.Eleves.ArticleExiste(s.Autre));
  EXPECT_NE(s.LoginDe(s.Autre), 0u);
  // The letter and the SMS stay with their names and texts, without the student.
  const TypeLettreEnvoyee lettre = s.B.XiLettreEnvoyee()->Lire(s.LettreE);
  EXPECT_EQ(lettre.NumeroDestinataire, 0u);
  EXPECT_EQ(lettre.NumeroCible, 0u);
  EXPECT_EQ(lettre.NomDestinataire, "Martin");
  const TypeSMSEnvoye sms = s.B.XiSMSEnvoye()->Lire(s.SMSE);
  EXPECT_EQ(sms.NumeroDestinataire, 0u);
  EXPECT_EQ(sms.NumeroCible, 0u);
  EXPECT_EQ(sms.Texte, "Rappel");
  EXPECT_EQ(s.B.XiLettreEnvoyee()->Lire(s.LettreAutre).NumeroDestinataire, s.Autre);
  EXPECT_EQ(s.B.XiSMSEnvoye()->Lire(s.SMSAutre).NumeroCible, s.Autre);
}

// A failure at any step, a missing right or a missing service leaves the
// student and everything before the step as they were.
TEST(ServiceEleve, SuppressionEchoueeRestaureTout) {
  struct Cas {
    const char* Panne;
    bool SansDroit;
    bool SansPhotos;
  } cas[] = {{"familles", false, false}, {"sms", false, false}, {"photo", false, false},
             {"", true, false},          {"", false, true}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Panne);
    StandSuppression s;
    s.Cascade.Panne = QString::fromLatin1(c.Panne);
    if (c.SansDroit) s.Droits({Droit::ModifierEleve, Droit::CreerEleve});
    if (c.SansPhotos) s.Stand.Proxies->SetProxy(IServicePhoto::IID, nullptr);
    const int32_t logins = s.Logins.NombreArticles();
    EXPECT_ANY_THROW(s.Stand.AppelDistant([&] { s.Service->Supprimer(s.E); }));
    EXPECT_TRUE(s.Eleves.ArticleExiste(s.E));
    EXPECT_EQ(s.B.XiRelationRessourceEleve()->IdentsParEleve(s.E).size(), 1u);
    EXPECT_EQ(s.B.XiAbsenceEleve()->IdentsParEleve(s.E).size(), 2u);
    EXPECT_EQ(s.B.XiRelationEleveResponsable()->IdentsParEleve(s.E).size(), 1u);
    EXPECT_EQ(s.Logins.NombreArticles(), logins);
    // The sent letter and SMS, forgotten before the failing step, name him again.
    EXPECT_EQ(s.B.XiLettreEnvoyee()->Lire(s.LettreE).NumeroDestinataire, s.E);
    EXPECT_EQ(s.B.XiLettreEnvoyee()->Lire(s.LettreE).NumeroCible, s.E);
    EXPECT_EQ(s.B.XiSMSEnvoye()->Lire(s.SMSE).NumeroDestinataire, s.E);
    EXPECT_EQ(s.B.XiSMSEnvoye()->Lire(s.SMSE).NumeroCible, s.E);
  }
}

// SupprimerTous goes through Supprimer for every student, through a
// client's proxy as well.
TEST(ServiceEleve, SupprimerTousParUnClient) {
  StandSuppression s;
  const Ptr<IResultat> r = s.Stand.Distant<IServiceEleve>()->SupprimerTous(O::OOT_AnnulerSiErreur);
  EXPECT_FALSE(r && r->EstErreur());
  EXPECT_EQ(s.Eleves.NombreArticles(), 0);
  EXPECT_EQ(s.Logins.NombreArticles(), 0);
  EXPECT_TRUE(s.B.XiResponsable()->ArticleExiste(s.Responsable));
}

// Under OOT_ContinuerSiErreur a student whose cascade fails keeps all of it
// (its own transaction), and the others go.
TEST(ServiceEleve, SuppressionTableauUnEchecNeLaisseRienDeLui) {
  StandSuppression s;
  s.Cascade.Panne = QStringLiteral("photo");
  const int32_t loginsE = int32_t(s.Logins.IdentsParIndividuEtGenreConnexion(s.E, TypeGenreConnexion::GConnex_Eleve).size());
  Ptr<IResultat> r;
  s.Stand.AppelDistant([&] { r = s.Service->SupprimerTableau(std::vector<uint32_t>{s.E, s.Autre}, O::OOT_ContinuerSiErreur); });
  ASSERT_TRUE(r);
  EXPECT_EQ(Supports<IResultatOperationTableau>(r.get())->NumerosEnErreur(), (TCardinalDynArray{s.E}));
  EXPECT_FALSE(s.Eleves.ArticleExiste(s.Autre));
  EXPECT_TRUE(s.Eleves.ArticleExiste(s.E));
  EXPECT_EQ(s.B.XiRelationRessourceEleve()->IdentsParEleve(s.E).size(), 1u);
  EXPECT_EQ(s.B.XiAbsenceEleve()->IdentsParEleve(s.E).size(), 2u);
  EXPECT_EQ(int32_t(s.Logins.IdentsParIndividuEtGenreConnexion(s.E, TypeGenreConnexion::GConnex_Eleve).size()), loginsE);
}

// A membership made through a client's proxy: the student and the class
// cross as idents, the new link's number comes back as the caller's.
TEST(ServiceEleve, AppartenanceParLeProxyDUnClient) {
  StandEleves s;
  const uint32_t a = s.Creer("Martin");
  TypeRessource r;
  s.B.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Classe);
  r.Nom = QStringLiteral("6A");
  const uint32_t classe = s.B.XiRessource()->CreerArticle(r);
  s.Droits({Droit::ModifierDiplome});
  uint32_t n = 0;
  s.Stand.Distant<IServiceEleve>()->InsererDansLaRessource(a, classe, 0, n);
  ASSERT_TRUE(s.B.XiRelationRessourceEleve()->ArticleExiste(n));
  EXPECT_EQ(s.B.XiRelationRessourceEleve()->Lire(n).NumeroRessource, classe);
  EXPECT_EQ(s.B.XiRelationRessourceEleve()->Lire(n).NumeroEleve, a);
}

// Admission modes: one a student carries is kept without an error; an
// unused one goes; a missing number raises.
TEST(ServiceModaliteAdmission, SuppressionGardeUnModeUtilise) {
  StandEleves s;
  const Ptr<IServiceModaliteAdmission> modes = s.Stand.Local<IServiceModaliteAdmission>();
  uint32_t utilise = 0, libre = 0;
  modes->Creer("Concours", utilise);
  modes->Creer("Dossier", libre);
  modes->ModifierLibelle(libre, "Sur dossier");
  EXPECT_EQ(s.B.XiModaliteAdmission()->Libelle(libre), QStringLiteral("Sur dossier"));
  const uint32_t a = s.Creer("Martin");
  s.Service->ModifierModaliteAdmission(a, utilise);
  s.Stand.AppelDistant([&] { modes->Supprimer(utilise); });
  EXPECT_TRUE(s.B.XiModaliteAdmission()->ArticleExiste(utilise));
  EXPECT_EQ(s.Eleves.Lire(a).InfoAnnee.NumeroModaliteAdmission, utilise);
  modes->Supprimer(libre);
  EXPECT_FALSE(s.B.XiModaliteAdmission()->ArticleExiste(libre));
  EXPECT_THROW(modes->Supprimer(99), EExceptionArticleInexistant);
  EXPECT_THROW(modes->ModifierLibelle(99, "X"), EExceptionArticleInexistant);
  s.Droits({Droit::CreerEleve});
  uint32_t n = 0;
  EXPECT_EQ(ClasseLevee([&] { modes->Creer("Autre", n); }), QStringLiteral("TResultatBaseDroitsInsuffisants"));
}

// --- the student-record lists: insurers, mutual insurers, contribution reasons, benefits in kind ---

// One list as a client reaches it, and what a student's use of a row is:
// the student's field (the three lists whose deletion clears it) or a link
// of one of the student's internships (the benefits, whose deletion is refused).
struct ListeEleve {
  const char* Nom = "";
  bool Cascade = true;  // deleting a row in use clears the students; false: refused
  std::function<uint32_t(StandEleves&, const QString&)> Creer;
  std::function<void(StandEleves&, uint32_t, const QString&)> Renommer;
  std::function<QString(StandEleves&, uint32_t)> NomDe;  // empty: no such row
  std::function<void(StandEleves&, uint32_t)> Supprimer;
  std::function<Ptr<IResultat>(StandEleves&, const std::vector<uint32_t>&, O)> SupprimerTableau;
  std::function<void(StandEleves&, uint32_t, uint32_t)> Utiliser;      // student, row
  std::function<bool(StandEleves&, uint32_t, uint32_t)> Utilise;       // student, row
};

// A list of named rows through its service's interface I, its table X.
template <class I, class X>
ListeEleve ListeNommee(const char* ANom, X* (TBaseXiKS::*ATable)() const, uint32_t TypeEleve::*AChampEleve) {
  ListeEleve l;
  l.Nom = ANom;
  l.Creer = [](StandEleves& s, const QString& n) {
    uint32_t cree = 0;
    s.Stand.Local<I>()->Creer(n, cree);
    return cree;
  };
  l.Renommer = [](StandEleves& s, uint32_t n, const QString& nom) { s.Stand.Local<I>()->ModifierNom(n, nom); };
  l.NomDe = [ATable](StandEleves& s, uint32_t n) {
    X* t = (s.B.*ATable)();
    return t->ArticleExiste(n) ? t->Lire(n).Nom : QString();
  };
  l.Supprimer = [](StandEleves& s, uint32_t n) { s.Stand.Local<I>()->Supprimer(n); };
  l.SupprimerTableau = [](StandEleves& s, const std::vector<uint32_t>& n, O o) {
    return s.Stand.Local<I>()->SupprimerTableau(n, o);
  };
  l.Utiliser = [AChampEleve](StandEleves& s, uint32_t e, uint32_t n) {
    TypeEleve r = s.Eleves.Lire(e);
    r.*AChampEleve = n;
    s.Eleves.ModifierArticle(e, r);
  };
  l.Utilise = [AChampEleve](StandEleves& s, uint32_t e, uint32_t n) { return s.Eleves.Lire(e).*AChampEleve == n; };
  return l;
}

std::vector<ListeEleve> ListesEleves() {
  std::vector<ListeEleve> listes{
      ListeNommee<IServiceAssurance>("assurances", &TBaseXiKS::XiAssurance, &TypeEleve::NumeroAssurance),
      ListeNommee<IServiceMutuelle>("mutuelles", &TBaseXiKS::XiMutuelle, &TypeEleve::NumeroMutuelle),
      ListeNommee<IServiceMotifCotisation>("motifs de cotisation", &TBaseXiKS::XiMotifCotisation,
                                           &TypeEleve::MotifCotisation),
  };
  ListeEleve a;
  a.Nom = "avantages en nature";
  a.Cascade = false;
  a.Creer = [](StandEleves& s, const QString& n) {
    uint32_t cree = 0;
    s.Stand.Local<IServiceAvantageEnNature>()->Creer(n, cree);
    return cree;
  };
  a.Renommer = [](StandEleves& s, uint32_t n, const QString& nom) {
    s.Stand.Local<IServiceAvantageEnNature>()->ModifierLibelle(n, nom);
  };
  a.NomDe = [](StandEleves& s, uint32_t n) {
    return s.B.XiAvantageEnNature()->ArticleExiste(n) ? s.B.XiAvantageEnNature()->Lire(n).Libelle : QString();
  };
  a.Supprimer = [](StandEleves& s, uint32_t n) { s.Stand.Local<IServiceAvantageEnNature>()->Supprimer(n); };
  a.SupprimerTableau = [](StandEleves& s, const std::vector<uint32_t>& n, O o) {
    return s.Stand.Local<IServiceAvantageEnNature>()->SupprimerTableau(n, o);
  };
  // The student's internship (made by the internships' service the first
  // time) receives the benefit through that service.
  a.Utiliser = [](StandEleves& s, uint32_t e, uint32_t n) {
    const Ptr<IServiceStage> stages = s.Stand.Local<IServiceStage>();
    const TCardinalDynArray existants = s.B.XiStage()->IdentsParEtudiant(e);
    uint32_t stage = existants.empty() ? 0 : existants.front();
    s.Stand.AppelDistant([&] {
      if (stage == 0) stages->CreerStageEtudiant(e, stage);
      const uint32_t un[] = {n};
      stages->ModifierAvantagesEnNature(stage, un, {});
    });
  };
  a.Utilise = [](StandEleves& s, uint32_t e, uint32_t n) {
    for (uint32_t stage : s.B.XiStage()->IdentsParEtudiant(e))
      if (s.B.XiRelationStageAvantageEnNature()->NumeroParStageEtAvantage(stage, n)) return true;
    return false;
  };
  listes.push_back(a);
  return listes;
}

// A students' service that sets the three fields in the table, raising
// instead for student Panne: the failure of a student in a cascade.
class TElevesEssai : public TObjetInterfacable, public TRefusEssai<IServiceEleve> {
  KS_CLASSE(TElevesEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceEleve)
 public:
  TElevesEssai(TXiEleve* ATable, uint32_t APanne) : TObjetInterfacable(true), Table(ATable), Panne(APanne) {}
  void ModifierAssurance(uint32_t AEleve, uint32_t AValeur) override { Ecrire(AEleve, &TypeEleve::NumeroAssurance, AValeur); }
  void ModifierMutuelle(uint32_t AEleve, uint32_t AValeur) override { Ecrire(AEleve, &TypeEleve::NumeroMutuelle, AValeur); }
  void ModifierMotifCotisation(uint32_t AEleve, uint32_t AValeur) override {
    Ecrire(AEleve, &TypeEleve::MotifCotisation, AValeur);
  }
  void Ecrire(uint32_t AEleve, uint32_t TypeEleve::*AChamp, uint32_t AValeur) {
    TypeEleve e = Table->Lire(AEleve);
    e.*AChamp = AValeur;
    Table->ModifierArticle(AEleve, e);
    if (AEleve == Panne) throw Exception(QStringLiteral("panne"));
  }
  TXiEleve* Table;
  uint32_t Panne;
};

// Each list: creation and renaming; a row three students use is deleted
// after the students' service cleared each of them (the benefits: refused,
// the row and its links kept); a free row goes; a missing number (0 too)
// raises; without "Modifier des étudiants" nothing is made.
TEST(ServicesListesEleves, SuppressionDUneValeurUtilisee) {
  for (const ListeEleve& l : ListesEleves()) {
    SCOPED_TRACE(l.Nom);
    StandEleves s;
    const uint32_t utilisee = l.Creer(s, "Une"), libre = l.Creer(s, "Deux");
    ASSERT_NE(utilisee, 0u);
    l.Renommer(s, libre, "Autre");
    EXPECT_EQ(l.NomDe(s, libre), QStringLiteral("Autre"));
    const uint32_t e[] = {s.Creer("Martin"), s.Creer("Durand"), s.Creer("Petit")};
    for (uint32_t eleve : e) l.Utiliser(s, eleve, utilisee);
    const Ptr<IResultat> refus = test::ResultatLeve([&] { s.Stand.AppelDistant([&] { l.Supprimer(s, utilisee); }); });
    if (l.Cascade) {
      EXPECT_FALSE(refus);
      EXPECT_TRUE(l.NomDe(s, utilisee).isEmpty());
      for (uint32_t eleve : e) EXPECT_TRUE(l.Utilise(s, eleve, 0)) << eleve;
    } else {
      ASSERT_TRUE(refus);
      EXPECT_EQ(refus->GetMessage(), QStringLiteral("Erreur(s) lors de la suppression d'un article"));
      EXPECT_EQ(l.NomDe(s, utilisee), QStringLiteral("Une"));
      for (uint32_t eleve : e) EXPECT_TRUE(l.Utilise(s, eleve, utilisee)) << eleve;
    }
    s.Stand.AppelDistant([&] { l.Supprimer(s, libre); });
    EXPECT_TRUE(l.NomDe(s, libre).isEmpty());
    for (uint32_t n : {0u, 99u}) {
      EXPECT_THROW(l.Supprimer(s, n), EExceptionArticleInexistant) << n;
      EXPECT_THROW(l.Renommer(s, n, "X"), EExceptionArticleInexistant) << n;
    }
    s.Droits({Droit::CreerEleve, Droit::SupprimerEleve});
    EXPECT_EQ(ClasseLevee([&] { l.Creer(s, "Trois"); }), QStringLiteral("TResultatBaseDroitsInsuffisants"));
    EXPECT_EQ(ClasseLevee([&] { l.Supprimer(s, utilisee); }), QStringLiteral("TResultatBaseDroitsInsuffisants"));
  }
}

// A student the students' service refuses ends the deletion: the students
// cleared before it get their value back and the row stays.
TEST(ServicesListesEleves, UnEleveRefuseGardeTout) {
  for (const ListeEleve& l : ListesEleves()) {
    if (!l.Cascade) continue;
    SCOPED_TRACE(l.Nom);
    StandEleves s;
    const uint32_t n = l.Creer(s, "Une");
    const uint32_t premier = s.Creer("Martin"), second = s.Creer("Durand");
    for (uint32_t eleve : {premier, second}) l.Utiliser(s, eleve, n);
    Ptr<TElevesEssai> eleves = Nouveau<TElevesEssai>(&s.Eleves, second);
    essai::InstallerServiceEssai<IServiceEleve>(*s.Stand.Proxies, eleves.get());
    EXPECT_EQ(test::MessageLeve([&] { l.Supprimer(s, n); }), QStringLiteral("Exception: panne"));
    EXPECT_EQ(l.NomDe(s, n), QStringLiteral("Une"));
    EXPECT_TRUE(l.Utilise(s, premier, n));
    EXPECT_TRUE(l.Utilise(s, second, n));
  }
}

// The bulk deletions of three rows whose second fails (a student refused,
// a benefit linked), called outside a remote call: under option 0 the
// three lists with students take the first deletion back in their own
// transaction, the benefits (none of their own) keep it; under option 1
// every list records the second as failed and deletes the others.
TEST(ServicesListesEleves, SuppressionsEnTableau) {
  for (const ListeEleve& l : ListesEleves()) {
    for (const O option : {O::OOT_AnnulerSiErreur, O::OOT_ContinuerSiErreur}) {
      SCOPED_TRACE(QStringLiteral("%1, option %2").arg(l.Nom).arg(int(option)).toStdString());
      StandEleves s;
      const std::vector<uint32_t> n{l.Creer(s, "Un"), l.Creer(s, "Deux"), l.Creer(s, "Trois")};
      const uint32_t eleve = s.Creer("Martin");
      l.Utiliser(s, eleve, n[1]);
      Ptr<TElevesEssai> eleves = Nouveau<TElevesEssai>(&s.Eleves, eleve);
      if (l.Cascade) essai::InstallerServiceEssai<IServiceEleve>(*s.Stand.Proxies, eleves.get());
      Ptr<IResultat> resultat;
      const Ptr<IResultat> leve = test::ResultatLeve([&] { resultat = l.SupprimerTableau(s, n, option); });
      const Ptr<IResultat> tableau = leve ? leve : resultat;
      ASSERT_TRUE(tableau);
      EXPECT_EQ(bool(leve), option == O::OOT_AnnulerSiErreur);
      EXPECT_EQ(Supports<IResultatOperationTableau>(tableau.get())->NumerosEnErreur(), (TCardinalDynArray{n[1]}));
      const bool premierGarde = option == O::OOT_AnnulerSiErreur && l.Cascade;
      EXPECT_EQ(!l.NomDe(s, n[0]).isEmpty(), premierGarde);
      EXPECT_FALSE(l.NomDe(s, n[1]).isEmpty());
      EXPECT_EQ(!l.NomDe(s, n[2]).isEmpty(), option == O::OOT_AnnulerSiErreur);
      EXPECT_TRUE(l.Utilise(s, eleve, n[1]));
    }
  }
}

// The four services are in the base's proxy list for the planning's clients.
TEST(ServicesListesEleves, DansLaListeDeLaBase) {
  StandEleves s;
  for (const TGUID& iid : {IServiceAssurance::IID, IServiceMutuelle::IID, IServiceMotifCotisation::IID,
                           IServiceAvantageEnNature::IID}) {
    ASSERT_TRUE(s.Stand.Proxies->ProxyRecense(iid));
    EXPECT_EQ(s.Stand.Proxies->GetProxy(iid)->TypesDeClient(), TypeDeClientPlanning);
  }
}

}  // namespace service_eleve_test
}  // namespace ks
