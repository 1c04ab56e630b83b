// The establishment, its kinds and the print formats: what a new
// establishment holds, the setters and their refusals (rights, a kind of no
// row, an origin out of range, a folder outside the exports' roots, a
// register number already used), the kinds' deletion while used, and the
// print formats' files (kind and name, names refused before anything is
// written, dates, the check against the disk, the two deletions).
// A refused call leaves the base and the folder as they were.
#include "services/administration/ServiceEtablissement.h"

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
#include "model/tables/TableKS_Etablissement.h"
#include "model/tables/TableKS_FormatImpression.h"
#include "services/administration/ServiceFormatImpression.h"
#include "services/testing/FichiersEssai.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_etablissement_test {

using GFI = TypeGenreFormatImpression;
using test::TStandServicesKS;

struct TStandEtablissement {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceEtablissement> Etablissements = Stand.Local<IServiceEtablissement>();
  Ptr<IServiceGenreEtablissement> Genres = Stand.Local<IServiceGenreEtablissement>();

  TStandEtablissement() {
    Stand.Journaliser(B.XiEtablissement(), QStringLiteral("e"));
    Stand.Journaliser(B.XiGenreEtablissement(), QStringLiteral("g"));
  }
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  void Connecter(uint8_t AProfil) {
    Stand.Base.Gestion->ConnecterAvecProfil(7, AProfil, TypeEnsembleDroits::De({Droit::Impressions}));
    Stand.Base.Gestion->Utilisateurs->Administrateurs.clear();
    if (AProfil == GA_Admin) Stand.Base.Gestion->Utilisateurs->Administrateurs = {7};
  }
  TypeEtablissement Lire(uint32_t A) { return B.XiEtablissement()->Lire(A); }
};

// A new establishment: the default name, rank and register number from the
// call, the other fields as a new row has them; each setter writes its one
// field; refused values change nothing.
TEST(ServiceEtablissement, CreationEtSetters) {
  TStandEtablissement s;
  uint32_t e = 0, genre = 0;
  EXPECT_EQ(s.Appel([&] { s.Etablissements->Creer(1, "0750001A", e); }), "");
  const TypeEtablissement cree = s.Lire(e);
  EXPECT_EQ(cree.Nom, TXiEtablissement::NomParDefaut());
  EXPECT_EQ(cree.RangEtablissement, 1u);
  EXPECT_EQ(cree.NumeroRNE, "0750001A");
  EXPECT_EQ(cree.NumeroGenreEtablissement, 0u);
  EXPECT_EQ(cree.OrigineConstruction, TypeOrigineConstruction::OC_NouvelleBase);
  EXPECT_TRUE(cree.Adresse.isEmpty() && cree.CheminExportationVelmara.isEmpty());
  EXPECT_EQ(s.Appel([&] { s.Genres->Creer("Lycée", genre); }), "");

  EXPECT_EQ(s.Appel([&] { s.Etablissements->ModifierGenreEtablissement(e, genre); }), "");
  EXPECT_EQ(s.Appel([&] { s.Etablissements->ModifierOrigineConstruction(e, TypeOrigineConstruction::OC_AUTRE); }), "");
  TypeEtablissement attendu = cree;
  attendu.NumeroGenreEtablissement = genre;
  attendu.OrigineConstruction = TypeOrigineConstruction::OC_AUTRE;
  EXPECT_EQ(s.Lire(e).NumeroGenreEtablissement, genre);
  EXPECT_EQ(s.Lire(e).OrigineConstruction, TypeOrigineConstruction::OC_AUTRE);
  EXPECT_EQ(s.Lire(e).Nom, cree.Nom);
  // A used kind stays.
  EXPECT_EQ(s.Appel([&] { s.Genres->Supprimer(genre); }), "TResultatBaseArticleParDefaut");

  uint32_t autre = 0;
  EXPECT_EQ(s.Appel([&] { s.Etablissements->Creer(0, "0750002B", autre); }), "");
  const QStringList avant = s.Stand.Journal;
  struct Cas {
    const char* Titre;
    std::function<void()> Appel;
    QString Leve;
  };
  const Cas refus[] = {
      {"genre sans ligne", [&] { s.Etablissements->ModifierGenreEtablissement(e, 99); },
       "EExceptionArticleInexistant: Article inexistant"},
      {"établissement sans ligne", [&] { s.Etablissements->ModifierNom(99, "X"); },
       "EExceptionArticleInexistant: Article inexistant"},
      {"origine hors limites",
       [&] { s.Etablissements->ModifierOrigineConstruction(e, TypeOrigineConstruction(7)); },
       "ERangeError: Valeur hors limites"},
      {"RNE déjà pris", [&] { s.Etablissements->ModifierNumeroRNE(autre, "0750001A"); },
       "TResultatBaseModificationImpossible"},
      {"dossier hors des racines", [&] { s.Etablissements->ModifierCheminExportVelmara(e, "/etc"); },
       "ENomFichierRefuse"},
  };
  for (const Cas& c : refus) {
    EXPECT_TRUE(s.Appel(c.Appel).startsWith(c.Leve)) << c.Titre << " " << s.Appel(c.Appel).toStdString();
    EXPECT_EQ(s.Stand.Journal, avant) << c.Titre;
  }
  uint32_t doublon = 0;
  EXPECT_EQ(s.Appel([&] { s.Etablissements->Creer(0, "0750001A", doublon); }), "TResultatBaseCreationImpossible");
  EXPECT_EQ(s.Appel([&] { s.Etablissements->ModifierGenreEtablissement(e, 0); }), "");
  EXPECT_EQ(s.Lire(e).NumeroGenreEtablissement, 0u);
  EXPECT_EQ(s.Appel([&] { s.Genres->Supprimer(genre); }), "");
}

// Only an administrator of this data server (or the server's own work)
// changes the establishment and its kinds.
TEST(ServiceEtablissement, DroitsAdministrateur) {
  TStandEtablissement s;
  uint32_t e = 0, genre = 0, refuse = 0;
  EXPECT_EQ(s.Appel([&] { s.Etablissements->Creer(0, "R1", e); }), "");
  s.Connecter(GA_Modif);
  const QStringList avant = s.Stand.Journal;
  const std::function<void()> appels[] = {
      [&] { s.Etablissements->Creer(0, "R2", refuse); },
      [&] { s.Etablissements->ModifierNom(e, "X"); },
      [&] { s.Genres->Creer("Collège", genre); },
  };
  for (const auto& appel : appels) EXPECT_EQ(s.Appel(appel), "TResultatBaseDroitsInsuffisants");
  EXPECT_EQ(s.Stand.Journal, avant);
  s.Connecter(GA_Admin);
  EXPECT_EQ(s.Appel([&] { s.Etablissements->ModifierNom(e, "X"); }), "");
}

// --- print formats -----------------------------------------------------------------------

Ptr<TFluxSerialisable> Flux(const QByteArray& AOctets) {
  Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
  flux->Flux().Write(AOctets.constData(), int32_t(AOctets.size()));
  flux->Flux().SetPosition(0);
  return flux;
}

// The base's external files in a temporary folder.
struct TStandFormats {
  QTemporaryDir Dossier;
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceFormatImpression> Formats = Stand.Local<IServiceFormatImpression>();
  QString Compagnon;

  TStandFormats() {
    TXiFichierExterne* fichiers = B.XiFichierExterne();
    fichiers->SetInstanciateurConfiguration(Nouveau<TInstanciateurConfigurationFichierExterneKS>(
        Stand.Base.Base.get(), Dossier.filePath(QStringLiteral("Programme"))));
    fichiers->InitialiserConfiguration(Dossier.filePath(QStringLiteral("planning.kal")));
    Compagnon = Dossier.filePath(QStringLiteral("planning"));
    Stand.Journaliser(B.XiFormatImpression(), QStringLiteral("fi"));
    Stand.Journaliser(fichiers, QStringLiteral("fx"));
  }
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  // Every file of the folder (the rollback copies left out), relative.
  QStringList Fichiers() const {
    return test::FichiersSousDossier(Dossier.path());
  }
  uint32_t Creer(const QString& ANom, GFI AGenre, const QByteArray& AOctets) {
    EXPECT_EQ(Appel([&] { Formats->Creer(ANom, AGenre, Flux(AOctets).get()); }), "");
    return B.XiFormatImpression()->NumeroParGenreEtNom(AGenre, ANom);
  }
  TypeFichierExterne Fichier(uint32_t AFormat) {
    return B.XiFichierExterne()->Lire(B.XiFormatImpression()->Lire(AFormat).NumeroFichierExterne);
  }
  QByteArray Contenu(uint32_t AFormat) {
    Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
    EXPECT_EQ(Appel([&] { Formats->RecupererStreamFichier(AFormat, flux.get()); }), "");
    return QByteArray(reinterpret_cast<const char*>(flux->Flux().Memory()), int(flux->Flux().Size()));
  }
};

// A model is kind 4 "<name>.mimp", a personal format kind 5 "<name>"; each
// reads back as written; a new content moves a model's date only.
TEST(ServiceFormatImpression, FichiersParGenreEtDates) {
  TStandFormats s;
  s.Stand.Base.Horloge.FMaintenant = QDateTime(QDate(2024, 3, 14), QTime(9, 0));
  const uint32_t modele = s.Creer("Bulletin", GFI::GFI_Modele, "m1");
  const uint32_t perso = s.Creer("Bulletin", GFI::GFI_FormatPerso, "p1");
  EXPECT_EQ(s.Fichier(modele).Genre, 4u);
  EXPECT_EQ(s.Fichier(modele).CheminRelatif, "Bulletin.mimp");
  EXPECT_EQ(s.Fichier(perso).Genre, 5u);
  EXPECT_EQ(s.Fichier(perso).CheminRelatif, "Bulletin");
  EXPECT_EQ(s.Fichiers(), (QStringList{"planning/Bulletin", "planning/FormatImp/Bulletin.mimp"}));
  EXPECT_EQ(s.Contenu(modele), "m1");

  const TDateTime avantModele = s.B.XiFormatImpression()->Lire(modele).DateModification;
  const TDateTime avantPerso = s.B.XiFormatImpression()->Lire(perso).DateModification;
  s.Stand.Base.Horloge.FMaintenant = QDateTime(QDate(2024, 3, 15), QTime(9, 0));
  EXPECT_EQ(s.Appel([&] { s.Formats->ModifierStreamFichier(modele, Flux("m2").get()); }), "");
  EXPECT_EQ(s.Appel([&] { s.Formats->ModifierStreamFichier(perso, Flux("p2").get()); }), "");
  EXPECT_GT(s.B.XiFormatImpression()->Lire(modele).DateModification, avantModele);
  EXPECT_EQ(s.B.XiFormatImpression()->Lire(perso).DateModification, avantPerso);
  EXPECT_EQ(s.Contenu(perso), "p2");

  EXPECT_EQ(s.Appel([&] { s.Formats->ModifierNom(modele, "Relevé"); }), "");
  EXPECT_EQ(s.Fichier(modele).CheminRelatif, "Relevé.mimp");
  EXPECT_TRUE(QFile::exists(s.Compagnon + "/FormatImp/Relevé.mimp"));
}

// Names with a separator, "..", a drive or a control character, an empty
// name, a kind out of range and a missing stream are refused: no file, no
// row; a rename refused leaves the file and the row.
TEST(ServiceFormatImpression, NomsRefusesRienEcrit) {
  TStandFormats s;
  const uint32_t f = s.Creer("A", GFI::GFI_Modele, "a");
  const QStringList fichiers = s.Fichiers();
  const QStringList avant = s.Stand.Journal;
  const QString noms[] = {"..", "../x", "..\\..\\x", "sous/x", "C:x", "", QStringLiteral("a") + QChar(1) + "b", "."};
  for (const QString& nom : noms) {
    for (const GFI genre : {GFI::GFI_Modele, GFI::GFI_FormatPerso})
      EXPECT_TRUE(s.Appel([&] { s.Formats->Creer(nom, genre, Flux("x").get()); }).startsWith("ENomFichierRefuse"))
          << nom.toStdString();
    EXPECT_TRUE(s.Appel([&] { s.Formats->ModifierNom(f, nom); }).startsWith("ENomFichierRefuse")) << nom.toStdString();
  }
  EXPECT_EQ(s.Appel([&] { s.Formats->Creer("B", GFI(5), Flux("x").get()); }), "ERangeError: Valeur hors limites");
  EXPECT_EQ(s.Appel([&] { s.Formats->Creer("B", GFI::GFI_Modele, nullptr); }), "TResultatBaseContexteIncorrect");
  EXPECT_EQ(s.Fichiers(), fichiers);
  EXPECT_EQ(s.Stand.Journal, avant);
  EXPECT_EQ(s.B.XiFormatImpression()->Lire(f).NomDuFormat, "A");
}

// The check against the disk; the two deletions (the row only keeps the
// file); a missing format; the rights of the changes.
TEST(ServiceFormatImpression, VerificationSuppressionsEtDroits) {
  TStandFormats s;
  const uint32_t f = s.Creer("A", GFI::GFI_Modele, "contenu");
  const uint32_t g = s.Creer("B", GFI::GFI_FormatPerso, "autre");
  bool synchrone = false;
  s.Formats->VerifierStreamFichier(f, synchrone);
  EXPECT_TRUE(synchrone);
  {
    QFile fichier(s.Compagnon + "/FormatImp/A.mimp");
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("changé derrière la base");
  }
  s.Formats->VerifierStreamFichier(f, synchrone);
  EXPECT_FALSE(synchrone);
  synchrone = true;
  s.Formats->VerifierStreamFichier(99, synchrone);
  EXPECT_FALSE(synchrone);

  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits{});
  const QStringList avant = s.Stand.Journal;
  EXPECT_EQ(s.Appel([&] { s.Formats->Supprimer(g); }), "TResultatBaseDroitsInsuffisants");
  EXPECT_EQ(s.Appel([&] { s.Formats->ModifierNom(g, "C"); }), "TResultatBaseDroitsInsuffisants");
  EXPECT_EQ(s.Stand.Journal, avant);

  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::Impressions}));
  EXPECT_EQ(s.Appel([&] { s.Formats->SupprimerArticle(g); }), "");
  EXPECT_TRUE(QFile::exists(s.Compagnon + "/B"));
  EXPECT_EQ(s.Appel([&] { s.Formats->Supprimer(f); }), "");
  EXPECT_FALSE(QFile::exists(s.Compagnon + "/FormatImp/A.mimp"));
  EXPECT_EQ(s.B.XiFormatImpression()->NombreArticles(), 0);
  EXPECT_EQ(s.Appel([&] { s.Formats->Supprimer(f); }), "EExceptionArticleInexistant: Article inexistant");
}

}  // namespace service_etablissement_test
}  // namespace ks
