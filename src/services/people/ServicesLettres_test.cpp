// The letters' services: a sent letter recorded with its document (kind 3)
// and read back, the forgetting of a deleted person, the names a client
// gives refused before any file or row (separators, "..", NUL...), the
// other refusals (context, enumerations, media, references), the deletion
// mode held by one remote call only, the deletions by date; the templates'
// files (kind 2), the cascade of a template's deletion, the protected ones
// kept by SupprimerToutes, the original restored only from the program's
// folder of originals.
#include "services/people/ServicesLettres.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/objets/FluxSerialisable.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableCP_LettreType.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_Eleve.h"
#include "services/testing/FichiersEssai.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace services_lettres_test {

using test::TStandServicesKS;
using enum TypeGenreIndividu;
using OOT = TypeOptionOperationTableau;

Ptr<TFluxSerialisable> Octets(const QByteArray& AOctets) {
  Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
  if (!AOctets.isEmpty()) flux->Flux().Write(AOctets.constData(), int32_t(AOctets.size()));
  flux->Flux().Seek(0, TSeekOrigin::soBeginning);
  return flux;
}

template <class T>
TCardinalDynArray Numeros(T* ATable) {
  TCardinalDynArray r;
  for (const uint32_t n : ATable->Numeros()) r.push_back(n);
  return r;
}

QByteArray Contenu(TFluxSerialisable* AFlux) {
  return QByteArray(reinterpret_cast<const char*>(AFlux->Flux().Memory()), int(AFlux->Flux().Size()));
}

// The base's external files in a temporary folder ("planning" beside the
// base's file, the program's originals in "Programme/Originaux").
struct TStandLettres {
  QTemporaryDir Dossier;
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceLettreType> Types = Stand.Local<IServiceLettreType>();
  Ptr<IServiceLettreEnvoyee> Envoyees = Stand.Local<IServiceLettreEnvoyee>();
  QString Compagnon, Originaux;
  uint32_t Eleve = 0;

  TStandLettres() {
    TXiFichierExterne* fichiers = B.XiFichierExterne();
    fichiers->SetInstanciateurConfiguration(Nouveau<TInstanciateurConfigurationFichierExterneKS>(
        Stand.Base.Base.get(), Dossier.filePath(QStringLiteral("Programme"))));
    fichiers->InitialiserConfiguration(Dossier.filePath(QStringLiteral("planning.kal")));
    Compagnon = Dossier.filePath(QStringLiteral("planning"));
    Originaux = Dossier.filePath(QStringLiteral("Programme/Originaux"));
    Eleve = test::TBaseKSTest::CreerDepuisDefauts(B.XiEleve(), [](TypeEleve& e) { e.Nom = QStringLiteral("Durand"); });
    Stand.Journaliser(B.XiLettreType(), QStringLiteral("lt"));
    Stand.Journaliser(B.XiLettreEnvoyee(), QStringLiteral("le"));
    Stand.Journaliser(fichiers, QStringLiteral("fx"));
  }
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  // Every file of the folder (the rollback copies left out), relative.
  QStringList Fichiers() const {
    return test::FichiersSousDossier(Dossier.path());
  }
  // A template labelled by its file name unless said (the label is unique per recipient kind).
  uint32_t Modele(const QString& ANom, const QByteArray& AOctets, QString ALibelle = {}) {
    if (ALibelle.isEmpty()) ALibelle = ANom;
    uint32_t n = 0;
    EXPECT_EQ(Appel([&] {
                Types->Creer(ANom, Octets(AOctets).get(), TypeOrigineCreationLettreType::OCLT_Utilisateur, ALibelle,
                             TypeCategorieMessage::CM_Absence, 45000, GI_Parent, GI_Etudiant, {}, n);
              }),
              "");
    return n;
  }
  uint32_t Lettre(const QString& ANom, const QByteArray& AOctets, TDateTime ADate = 45000, uint32_t AModele = 0,
                  uint32_t AEleve = 0) {
    uint32_t n = 0;
    EXPECT_EQ(Appel([&] {
                Envoyees->Creer(ANom, Octets(AOctets).get(), GI_Etudiant, QStringLiteral("Durand"), AEleve, GI_Etudiant,
                                QStringLiteral("Durand"), QStringLiteral("6A"), AEleve, TypeCategorieMessage::CM_Absence,
                                ADate, QStringLiteral("Modèle"), AModele, 0, {TypeMediaMessage::MLE_Lettre}, n);
              }),
              "");
    return n;
  }
  QByteArray LireLettre(uint32_t ALettre) {
    Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
    Ptr<IServiceLettreEnvoyeeServeur> serveur = Stand.Local<IServiceLettreEnvoyeeServeur>();
    EXPECT_EQ(Appel([&] { serveur->RecupererStreamFichier(ALettre, flux.get()); }), "");
    return Contenu(flux.get());
  }
  TypeFichierExterne Fichier(uint32_t ANumero) { return B.XiFichierExterne()->Lire(ANumero); }
};

// A letter is recorded with its document under the sent letters' folder,
// the values of the call and the product that sent it; it reads back, also
// through a client's proxy (numbers as idents); a deleted student leaves
// the letter with its names and without the student's number.
TEST(ServicesLettres, LettreEnvoyeeEnregistreeLueEtPersonneOubliee) {
  TStandLettres s;
  const uint32_t modele = s.Modele("convocation.odt", "modele");
  const uint32_t l = s.Lettre("courrier-1.odt", "envoyee", 45001.5, modele, s.Eleve);
  const TypeLettreEnvoyee lettre = s.B.XiLettreEnvoyee()->Lire(l);
  EXPECT_EQ(lettre.NumeroDestinataire, s.Eleve);
  EXPECT_EQ(lettre.NumeroCible, s.Eleve);
  EXPECT_EQ(lettre.NumeroLettreType, modele);
  EXPECT_EQ(lettre.ProduitEnvoyeur, TypeProduitMessage::PQS_KS);
  EXPECT_EQ(lettre.DateEnvoi, 45001.5);
  EXPECT_EQ(lettre.Media, TypeMediaLettreEnvoyee{TypeMediaMessage::MLE_Lettre});
  EXPECT_EQ(s.Fichier(lettre.NumeroFichierExterne).Genre, cGenreFichierExterneLettreEnvoyee);
  EXPECT_EQ(s.Fichiers(), (QStringList{"planning/LettreExp/courrier-1.odt", "planning/LettreType/convocation.odt"}));
  EXPECT_EQ(s.LireLettre(l), "envoyee");

  Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
  EXPECT_EQ(test::ClasseLevee([&] {
              s.Stand.Distant<IServiceLettreEnvoyeeServeur>()->RecupererStreamFichier(l, flux.get());
            }),
            "");
  EXPECT_EQ(Contenu(flux.get()), "envoyee");

  EXPECT_EQ(s.Appel([&] { s.Envoyees->ModifierMedia(l, {TypeMediaMessage::MLE_Courriel}); }), "");
  EXPECT_EQ(s.Appel([&] { s.Envoyees->ModifierDateEnvoi(l, 45010); }), "");
  EXPECT_EQ(s.Appel([&] { s.Envoyees->GererSuppressionCibleOuDestinataire(GI_Etudiant, s.Eleve); }), "");
  const TypeLettreEnvoyee apres = s.B.XiLettreEnvoyee()->Lire(l);
  EXPECT_EQ(apres.NumeroDestinataire, 0u);
  EXPECT_EQ(apres.NumeroCible, 0u);
  EXPECT_EQ(apres.NomDestinataire, "Durand");
  EXPECT_EQ(apres.NomClasseCible, "6A");
  EXPECT_EQ(apres.DateEnvoi, 45010);
  EXPECT_EQ(apres.Media, TypeMediaLettreEnvoyee{TypeMediaMessage::MLE_Courriel});
}

// Names from the client: a bare name is taken; one with a separator, "..",
// a drive, a control character or NUL, and an empty one, are refused for a
// new letter, a new template and a template's new name: the folder, the
// rows and the files' rows stay as they were.
TEST(ServicesLettres, NomsRefusesRienEcrit) {
  TStandLettres s;
  const uint32_t modele = s.Modele("a.odt", "a", "Modèle");
  const QStringList fichiers = s.Fichiers();
  const QStringList journal = s.Stand.Journal;
  struct Cas {
    QString Nom;
    const char* Attendu;
  };
  const Cas cas[] = {
      {"..", "ENomFichierRefuse"},          {".", "ENomFichierRefuse"},
      {"../x.odt", "ENomFichierRefuse"},    {"..\\..\\x.odt", "ENomFichierRefuse"},
      {"sous/x.odt", "ENomFichierRefuse"},  {"sous\\x.odt", "ENomFichierRefuse"},
      {"C:x.odt", "ENomFichierRefuse"},     {QStringLiteral("a") + QChar(0) + "b", "ENomFichierRefuse"},
      {QStringLiteral("a") + QChar(10) + "b", "ENomFichierRefuse"}, {"", "TResultatBaseContexteIncorrect"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom.toStdString());
    uint32_t n = 0;
    EXPECT_TRUE(s.Appel([&] {
                   s.Envoyees->Creer(c.Nom, Octets("x").get(), GI_Etudiant, "D", 0, GI_Etudiant, "D", "6A", 0,
                                     TypeCategorieMessage::CM_Divers, 45000, "M", 0, 0, {}, n);
                 }).startsWith(c.Attendu));
    EXPECT_TRUE(s.Appel([&] {
                   s.Types->Creer(c.Nom, Octets("x").get(), TypeOrigineCreationLettreType::OCLT_Utilisateur, "M",
                                  TypeCategorieMessage::CM_Divers, 45000, GI_Parent, GI_Etudiant, {}, n);
                 }).startsWith(c.Attendu));
    if (!c.Nom.isEmpty())
      EXPECT_TRUE(s.Appel([&] { s.Types->ModifierNomFichier(modele, c.Nom, "Autre"); }).startsWith(c.Attendu));
    EXPECT_EQ(n, 0u);
  }
  EXPECT_EQ(s.Fichiers(), fichiers);
  EXPECT_EQ(s.Stand.Journal, journal);
  EXPECT_EQ(s.B.XiLettreType()->Lire(modele).Libelle, "Modèle");

  // A plain new name renames the file.
  EXPECT_EQ(s.Appel([&] { s.Types->ModifierNomFichier(modele, "b.odt", "Autre"); }), "");
  EXPECT_EQ(s.Fichiers(), QStringList{"planning/LettreType/b.odt"});
  EXPECT_EQ(s.B.XiLettreType()->Lire(modele).Libelle, "Autre");
}

// The other refusals, each before anything is written: a missing stream,
// kinds, categories, origins and media out of their values, a person, a
// template or a letterhead of no row, an unknown letter.
TEST(ServicesLettres, RefusDesValeurs) {
  TStandLettres s;
  const uint32_t l = s.Lettre("l.odt", "l");
  const uint32_t modele = s.Modele("m.odt", "m");
  const QStringList fichiers = s.Fichiers();
  const QStringList journal = s.Stand.Journal;
  TypeMediaLettreEnvoyee mediaHors;
  mediaHors.Octets()[0] = 0x20;
  const auto creer = [&](TFluxSerialisable* AFlux, TypeGenreIndividu AGenre, uint32_t APersonne,
                         TypeCategorieMessage ACategorie, uint32_t AModele, uint32_t AEntete,
                         const TypeMediaLettreEnvoyee& AMedia) {
    return s.Appel([&] {
      uint32_t n = 0;
      s.Envoyees->Creer("n.odt", AFlux, AGenre, "D", APersonne, GI_Etudiant, "D", "6A", 0, ACategorie, 45000, "M",
                        AModele, AEntete, AMedia, n);
    });
  };
  const auto cat = TypeCategorieMessage::CM_Divers;
  EXPECT_EQ(creer(nullptr, GI_Etudiant, 0, cat, 0, 0, {}), "TResultatBaseContexteIncorrect");
  EXPECT_EQ(creer(Octets("x").get(), TypeGenreIndividu(6), 0, cat, 0, 0, {}), "ERangeError: Valeur hors limites");
  EXPECT_EQ(creer(Octets("x").get(), GI_Etudiant, 0, TypeCategorieMessage(8), 0, 0, {}),
            "ERangeError: Valeur hors limites");
  EXPECT_EQ(creer(Octets("x").get(), GI_Etudiant, 0, cat, 0, 0, mediaHors), "ERangeError: Valeur hors limites");
  EXPECT_TRUE(creer(Octets("x").get(), GI_Etudiant, 99, cat, 0, 0, {}).startsWith("EExceptionReferencementInvalide"));
  EXPECT_TRUE(creer(Octets("x").get(), GI_Etudiant, 0, cat, 99, 0, {}).startsWith("EExceptionReferencementInvalide"));
  EXPECT_TRUE(creer(Octets("x").get(), GI_Etudiant, 0, cat, 0, 99, {}).startsWith("EExceptionReferencementInvalide"));
  EXPECT_EQ(s.Appel([&] { s.Envoyees->ModifierMedia(l, mediaHors); }), "ERangeError: Valeur hors limites");
  EXPECT_TRUE(s.Appel([&] { s.Envoyees->ModifierDateEnvoi(99, 1); }).startsWith("EExceptionArticleInexistant"));
  EXPECT_EQ(s.Appel([&] { s.Types->ModifierOrigineCreation(modele, 12); }), "ERangeError: Valeur hors limites");
  EXPECT_EQ(s.Appel([&] { s.Types->ModifierCategorie(modele, TypeCategorieMessage(9)); }),
            "ERangeError: Valeur hors limites");
  EXPECT_TRUE(s.Appel([&] { s.Types->ModifierEntete(modele, 99); }).startsWith("EExceptionArticleInexistant"));
  EXPECT_EQ(s.Appel([&] { s.Types->ModifierStreamFichier(modele, nullptr, false); }), "TResultatBaseContexteIncorrect");
  EXPECT_EQ(s.Fichiers(), fichiers);
  EXPECT_EQ(s.Stand.Journal, journal);
}

// The deletion mode belongs to the remote call that sets it: inside it a
// deleted letter keeps its physical file; the next call starts with the
// mode on again, so another caller's deletion takes the file with it.
TEST(ServicesLettres, ModeDeSuppressionLimiteALAppel) {
  TStandLettres s;
  const uint32_t a = s.Lettre("a.odt", "a"), b = s.Lettre("b.odt", "b"), c = s.Lettre("c.odt", "c");
  bool precedent = false;
  EXPECT_EQ(s.Appel([&] {
              s.Envoyees->ChangeModeSuppressionFichierExterne(false, precedent);
              s.Envoyees->Supprimer(a);
            }),
            "");
  EXPECT_TRUE(precedent);
  EXPECT_TRUE(QFile::exists(s.Compagnon + "/LettreExp/a.odt"));
  // A first caller turns the mode off; a second caller's deletion is not affected.
  EXPECT_EQ(s.Appel([&] { s.Envoyees->ChangeModeSuppressionFichierExterne(false, precedent); }), "");
  EXPECT_EQ(s.Appel([&] { s.Envoyees->Supprimer(b); }), "");
  EXPECT_FALSE(QFile::exists(s.Compagnon + "/LettreExp/b.odt"));
  EXPECT_EQ(s.Appel([&] { s.Envoyees->ChangeModeSuppressionFichierExterne(true, precedent); }), "");
  EXPECT_TRUE(precedent);
  // The server's own code passes the mode.
  EXPECT_EQ(s.Appel([&] { dynamic_cast<TServiceLettreEnvoyee&>(*s.Envoyees).Supprimer(c, false); }), "");
  EXPECT_TRUE(QFile::exists(s.Compagnon + "/LettreExp/c.odt"));
  EXPECT_EQ(s.B.XiLettreEnvoyee()->NombreArticles(), 0);
  EXPECT_EQ(s.B.XiFichierExterne()->NombreArticles(), 0);
}

// Deletions by date keep a letter sent on the limit; the whole journal goes.
TEST(ServicesLettres, SuppressionsParDateEtToutes) {
  TStandLettres s;
  s.Lettre("a.odt", "a", 45000);
  const uint32_t b = s.Lettre("b.odt", "b", 45001);
  s.Lettre("c.odt", "c", 45000.5);
  EXPECT_EQ(s.Appel([&] { s.Envoyees->SupprimerToutesAvant(45001, OOT::OOT_AnnulerSiErreur); }), "");
  EXPECT_EQ(Numeros(s.B.XiLettreEnvoyee()), TCardinalDynArray{b});
  EXPECT_EQ(s.Fichiers(), QStringList{"planning/LettreExp/b.odt"});
  EXPECT_EQ(s.Appel([&] { s.Envoyees->SupprimerToutes(OOT::OOT_AnnulerSiErreur); }), "");
  EXPECT_EQ(s.B.XiLettreEnvoyee()->NombreArticles(), 0);
  EXPECT_TRUE(s.Fichiers().isEmpty());
}

// Deleting a template that is the follow-up of two others: both lose it,
// the letters sent from it keep their label without its number, the
// absences that used it lose it, its file goes. SupprimerToutes keeps the
// protected templates.
TEST(ServicesLettres, SuppressionDUnModeleEtProteges) {
  TStandLettres s;
  const uint32_t m = s.Modele("m.odt", "m"), p = s.Modele("p.odt", "p"), q = s.Modele("q.odt", "q");
  const uint32_t ident = s.B.XiLettreType()->Lire(m).Ident;
  EXPECT_EQ(s.Appel([&] {
              s.Types->ModifierIdentLettreTypeSuivante(p, ident);
              s.Types->ModifierIdentLettreTypeSuivante(q, ident);
            }),
            "");
  const uint32_t l = s.Lettre("l.odt", "l", 45000, m);
  const uint32_t absence = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiAbsenceEleve(), [&](TypeAbsenceEleve& a) {
    a.NumeroEleve = s.Eleve;
    a.NumeroLettreTypeEleve = m;
    a.NumeroLettreTypeResponsable = m;
  });
  EXPECT_EQ(s.Appel([&] { s.Types->Supprimer(m); }), "");
  EXPECT_EQ(s.B.XiLettreType()->Lire(p).IdentLettreTypeSuivante, 0u);
  EXPECT_EQ(s.B.XiLettreType()->Lire(q).IdentLettreTypeSuivante, 0u);
  EXPECT_EQ(s.B.XiLettreEnvoyee()->Lire(l).NumeroLettreType, 0u);
  EXPECT_EQ(s.B.XiLettreEnvoyee()->Lire(l).LibelleLettreType, "Modèle");
  EXPECT_EQ(s.B.XiAbsenceEleve()->Lire(absence).NumeroLettreTypeEleve, 0u);
  EXPECT_EQ(s.B.XiAbsenceEleve()->Lire(absence).NumeroLettreTypeResponsable, 0u);
  EXPECT_FALSE(QFile::exists(s.Compagnon + "/LettreType/m.odt"));

  s.B.XiLettreType()->AjouterLettreTypeProtegee(p);
  EXPECT_EQ(s.Appel([&] { s.Types->SupprimerToutes(OOT::OOT_AnnulerSiErreur); }), "");
  EXPECT_EQ(Numeros(s.B.XiLettreType()), TCardinalDynArray{p});
  EXPECT_EQ(s.Appel([&] { s.Types->Supprimer(p); }), "TResultatBaseArticleParDefaut");
}

// The original is read from the program's folder of originals at the
// template's own file name: without the folder, or without the file, the
// result says so and nothing changes; a template whose stored name is not
// one bare name never reaches a file outside the folder.
TEST(ServicesLettres, RestaurationDeLOriginal) {
  TStandLettres s;
  const uint32_t m = s.Modele("absence.odt", "modifiee");
  Ptr<IResultat> r;
  EXPECT_EQ(s.Appel([&] { r = s.Types->RestaurerLettreOriginale(m); }), "");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->GetMessage(), "Le répertoire contenant les lettres types originales n'existe pas.");
  ASSERT_TRUE(QDir().mkpath(s.Originaux));
  EXPECT_EQ(s.Appel([&] { r = s.Types->RestaurerLettreOriginale(m); }), "");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->GetMessage(), "Le modèle original de la lettre type est introuvable sur le disque.");
  {
    QFile original(s.Originaux + "/absence.odt");
    ASSERT_TRUE(original.open(QIODevice::WriteOnly));
    original.write("original");
  }
  EXPECT_EQ(s.Appel([&] { r = s.Types->RestaurerLettreOriginale(m); }), "");
  EXPECT_FALSE(r);
  QFile fichier(s.Compagnon + "/LettreType/absence.odt");
  ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
  EXPECT_EQ(fichier.readAll(), "original");

  // A stored name that climbs out of the folder is not looked for.
  {
    QFile secret(s.Dossier.filePath("secret.odt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
  }
  const uint32_t f = s.B.XiLettreType()->Lire(m).NumeroFichierExterne;
  TypeFichierExterne ligne = s.Fichier(f);
  ligne.CheminRelatif = QStringLiteral("..\\..\\secret.odt");
  s.B.XiFichierExterne()->ModifierArticle(f, ligne);
  const QStringList journal = s.Stand.Journal;
  EXPECT_EQ(s.Appel([&] { r = s.Types->RestaurerLettreOriginale(m); }), "");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->GetMessage(), "Le modèle original de la lettre type est introuvable sur le disque.");
  EXPECT_EQ(s.Stand.Journal, journal);
}

// The template's setters: with and without the protection test, the bulk
// default flag, the document rewritten and read back.
TEST(ServicesLettres, ModificationsDUnModele) {
  TStandLettres s;
  const uint32_t m = s.Modele("m.odt", "m"), n = s.Modele("n.odt", "n");
  const TCardinalDynArray deux{m, n};
  EXPECT_EQ(s.Appel([&] { s.Types->ModifierProposeeParDefautTableau(deux, true, OOT::OOT_AnnulerSiErreur); }), "");
  EXPECT_TRUE(s.B.XiLettreType()->Lire(m).ProposeeParDefaut);
  EXPECT_TRUE(s.B.XiLettreType()->Lire(n).ProposeeParDefaut);
  EXPECT_EQ(s.Appel([&] { s.Types->ModifierFichierPresent(m, false); }), "");
  EXPECT_EQ(s.Appel([&] { s.Types->ModifierStreamFichier(m, Octets("m2").get(), false); }), "");
  EXPECT_TRUE(s.B.XiLettreType()->Lire(m).FichierPresent);
  Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
  EXPECT_EQ(s.Appel([&] { s.Stand.Local<IServiceLettreTypeServeur>()->RecupererStreamFichier(m, flux.get()); }), "");
  EXPECT_EQ(Contenu(flux.get()), "m2");
  EXPECT_EQ(s.Appel([&] {
              s.Types->ModifierLibelle(m, "L");
              s.Types->ModifierCategorie(m, TypeCategorieMessage::CM_Stage);
              s.Types->ModifierOrigineCreation(m, 3);
              s.Types->ModifierDelaiLettreTypeSuivante(m, 7);
            }),
            "");
  const TypeLettreType lettre = s.B.XiLettreType()->Lire(m);
  EXPECT_EQ(lettre.Libelle, "L");
  EXPECT_EQ(lettre._Categorie, int32_t(TypeCategorieMessage::CM_Stage));
  EXPECT_EQ(lettre._OrigineCreation, 3);
  EXPECT_EQ(lettre.DelaiLettreTypeSuivante, 7u);
  EXPECT_EQ(lettre.ProduitsUtilisateurs, TypeProduitsMessage{TypeProduitMessage::PQS_KS});
}

}  // namespace services_lettres_test
}  // namespace ks
