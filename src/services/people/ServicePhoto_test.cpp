// Photos: a student's or a teacher's photo stored as "Etudiants\<Ident>.jpg"
// or "Enseignants\<Ident>.jpg" of kind 10 and its number on the row; a
// stream that is no picture, no stream, a kind without photos or a resource
// that is no teacher refused before any file or row; the reads (one photo,
// many in one stream, a single 4-byte 0 when none), a new content, the
// deletion of number and file, alone and in bulk; a new photo for a person
// who has one in place of the former (refused: the former kept), never a
// file or a row left behind; which individuals have a photo, through a
// client's proxy. A temporary folder per test.
#include "services/people/ServicePhoto.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "core/invocation/InfoServiceInvocable.h"
#include "core/system/Fichiers.h"
#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/interfaces/ServiceKS_FichierExterne.h"
#include "model/objets/FluxSerialisable.h"
#include "model/stockage/ImagesJPEG.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Ressource.h"
#include "services/testing/FichiersEssai.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_photo_test {

using O = TypeOptionOperationTableau;
using G = TypeGenreIndividu;
using test::TBaseKSTest;
using test::TStandServicesKS;

Ptr<TFluxSerialisable> Flux(const QByteArray& AOctets) {
  Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
  flux->Flux().Write(AOctets.constData(), int32_t(AOctets.size()));
  flux->Flux().SetPosition(0);
  return flux;
}

// A bitmap of one pixel of colour ABleu (blue, green, red), written by hand.
QByteArray Bitmap(uint8_t ABleu) {
  QByteArray b = QByteArray::fromHex(
      "424D3A000000000000003600000028000000010000000100000001001800000000000400000013"
      "0B0000130B00000000000000000000");
  b.append(char(ABleu)).append(char(0x20)).append(char(0x40)).append(char(0));
  return b;
}

// The same picture as the JPEG a photo is stored as.
QByteArray Jpeg(uint8_t ABleu) {
  const QByteArray bmp = Bitmap(ABleu);
  const std::unique_ptr<TJPEGImageConvertie> image =
      ConvertirOctetsEnJPEG(TByteDynArray(bmp.begin(), bmp.end()), ".bmp");
  return image ? image->Octets() : QByteArray();
}

QByteArray Octets(TFluxSerialisable* AFlux) {
  return AFlux ? QByteArray(reinterpret_cast<const char*>(AFlux->Flux().Memory()), int(AFlux->Flux().Size()))
               : QByteArray();
}

// A base whose external files live in a temporary folder, a student, a
// teacher and a room.
struct TStandPhotos {
  QTemporaryDir Dossier;
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServicePhoto> Service = Stand.Local<IServicePhoto>();
  Ptr<IServicePhotoServeur> Lectures = Stand.Local<IServicePhotoServeur>();
  uint32_t Eleve = 0, Prof = 0, Salle = 0;

  TStandPhotos() {
    TXiFichierExterne* fichiers = B.XiFichierExterne();
    fichiers->SetInstanciateurConfiguration(Nouveau<TInstanciateurConfigurationFichierExterneKS>(
        Stand.Base.Base.get(), Dossier.filePath(QStringLiteral("Programme"))));
    fichiers->InitialiserConfiguration(Dossier.filePath(QStringLiteral("planning.kal")));
    Eleve = TBaseKSTest::CreerDepuisDefauts(B.XiEleve(), [](TypeEleve& e) { e.Nom = QStringLiteral("Durand"); });
    Prof = Ressource(TypeGenreRessource::Professeur, QStringLiteral("Prof"));
    Salle = Ressource(TypeGenreRessource::Salle, QStringLiteral("S1"));
    Stand.Journaliser(fichiers, QStringLiteral("fx"));
    Stand.Journaliser(B.XiEleve(), QStringLiteral("e"));
    Stand.Journaliser(B.XiRessource(), QStringLiteral("r"));
  }
  uint32_t Ressource(TypeGenreRessource AGenre, const QString& ANom) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    return B.XiRessource()->CreerArticle(r);
  }
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  QStringList Fichiers() const { return test::FichiersSousDossier(Dossier.path()); }
  QByteArray Lire(uint32_t AIndividu, G AGenre) {
    TFluxSerialisable* lu = nullptr;
    EXPECT_EQ(Appel([&] { Lectures->LirePhotoIndividu(AIndividu, AGenre, lu); }), "");
    const Detenu<TFluxSerialisable> flux(lu);
    return Octets(flux.get());
  }
};

// A student's photo: its file of kind 10 named by the student's Ident, the
// number on the row, the bytes read back; a bitmap stored as its JPEG.
TEST(ServicePhoto, CreationEtLecture) {
  TStandPhotos s;
  const QByteArray jpeg = Jpeg(0x80);
  ASSERT_FALSE(jpeg.isEmpty());
  EXPECT_EQ(s.Appel([&] { s.Service->CreerEtAffecterPhotoIndividu(s.Eleve, G::GI_Etudiant, Flux(jpeg).get()); }), "");
  const uint32_t photo = s.B.XiEleve()->Lire(s.Eleve).NumeroPhoto;
  ASSERT_NE(photo, 0u);
  const TypeFichierExterne fichier = s.B.XiFichierExterne()->Lire(photo);
  EXPECT_EQ(fichier.Genre, 10u);
  EXPECT_EQ(fichier.CheminRelatif, QStringLiteral("Etudiants\\%1.jpg").arg(s.B.XiEleve()->Lire(s.Eleve).Ident));
  EXPECT_EQ(s.Lire(s.Eleve, G::GI_Etudiant), jpeg);
  EXPECT_EQ(s.Appel([&] { s.Service->CreerEtAffecterPhotoIndividu(s.Prof, G::GI_Enseignant, Flux(Bitmap(3)).get()); }),
            "");
  EXPECT_EQ(s.Lire(s.Prof, G::GI_Enseignant), Jpeg(3));
  EXPECT_EQ(s.Fichiers().size(), 2);
  // No photo, no stream.
  TFluxSerialisable* lu = nullptr;
  s.Lectures->LirePhotoIndividu(s.Salle, G::GI_Enseignant, lu);
  EXPECT_EQ(lu, nullptr);
}

// Refused before any file or row: no picture, no stream, a kind without
// photos, a resource that is no teacher, a missing student; refused by the
// person's service: nothing kept.
TEST(ServicePhoto, RefusAvantToutFichier) {
  TStandPhotos s;
  const struct {
    const char* Nom;
    uint32_t Individu;
    G Genre;
    bool SansFlux;
    QByteArray Octets;
    const char* Attendu;
  } cas[] = {
      {"texte", s.Eleve, G::GI_Etudiant, false, "pas une image", "TResultatBaseContexteIncorrect"},
      {"en-tête seul", s.Eleve, G::GI_Etudiant, false, QByteArray::fromHex("FFD8FFE0"), "TResultatBaseContexteIncorrect"},
      {"vide", s.Eleve, G::GI_Etudiant, false, QByteArray(), "TResultatBaseContexteIncorrect"},
      {"sans flux", s.Eleve, G::GI_Etudiant, true, QByteArray(), "TResultatBaseContexteIncorrect"},
      {"parent", s.Eleve, G::GI_Parent, false, Jpeg(1), "TResultatBaseContexteIncorrect"},
      {"salle", s.Salle, G::GI_Enseignant, false, Jpeg(1), "TResultatBaseContexteIncorrect"},
      {"élève absent", 999, G::GI_Etudiant, false, Jpeg(1), "EExceptionArticleInexistant"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    const Ptr<TFluxSerialisable> flux = Flux(c.Octets);
    EXPECT_TRUE(s.Appel([&] {
                   s.Service->CreerEtAffecterPhotoIndividu(c.Individu, c.Genre, c.SansFlux ? nullptr : flux.get());
                 }).startsWith(QString::fromLatin1(c.Attendu)));
  }
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  EXPECT_TRUE(s.Fichiers().isEmpty());
  // A user who may not change students: refused by the students' service,
  // the file written before taken back with the call.
  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif);
  EXPECT_EQ(s.Appel([&] { s.Service->CreerEtAffecterPhotoIndividu(s.Eleve, G::GI_Etudiant, Flux(Jpeg(1)).get()); }),
            "TResultatBaseDroitsInsuffisants");
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  EXPECT_TRUE(s.Fichiers().isEmpty());
  s.Stand.Base.Gestion->UtilisateurConnecte = 0;
  // A new content that is no picture leaves the photo as it was.
  s.Service->CreerEtAffecterPhotoIndividu(s.Eleve, G::GI_Etudiant, Flux(Jpeg(5)).get());
  EXPECT_EQ(s.Appel([&] { s.Service->MettreAJourPhotoIndividu(s.Eleve, G::GI_Etudiant, Flux("x").get()); }),
            "TResultatBaseContexteIncorrect");
  EXPECT_EQ(s.Lire(s.Eleve, G::GI_Etudiant), Jpeg(5));
}

// Many photos in one stream: a 4-byte count, then for each individual with
// a photo its Ident, its byte count and its bytes; none: a single 4-byte 0.
TEST(ServicePhoto, LecturesGroupees) {
  TStandPhotos s;
  const auto lire = [&](std::vector<uint32_t> AIndividus, G AGenre) {
    TFluxSerialisable* lu = nullptr;
    EXPECT_EQ(s.Appel([&] { s.Lectures->LirePhotosIndividus(AIndividus, AGenre, lu); }), "");
    const Detenu<TFluxSerialisable> flux(lu);
    return Octets(flux.get());
  };
  EXPECT_EQ(lire({s.Eleve}, G::GI_Etudiant), QByteArray(4, '\0'));
  const uint32_t autre = TBaseKSTest::CreerDepuisDefauts(s.B.XiEleve(), [](TypeEleve& e) { e.Nom = "Petit"; });
  s.Service->CreerEtAffecterPhotoIndividu(autre, G::GI_Etudiant, Flux(Jpeg(9)).get());
  const QByteArray jpeg = Jpeg(9);
  const auto entier = [](uint32_t v) {
    QByteArray b;
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
    return b;
  };
  EXPECT_EQ(lire({s.Eleve, autre, 999}, G::GI_Etudiant),
            entier(1) + entier(s.B.XiEleve()->Lire(autre).Ident) + entier(uint32_t(jpeg.size())) + jpeg);
  EXPECT_EQ(lire({s.Salle}, G::GI_Enseignant), QByteArray(4, '\0'));
}

// A new content replaces the bytes; an individual without photo gets none;
// the deletion clears the number and removes the file, alone or in bulk.
TEST(ServicePhoto, MiseAJourEtSuppression) {
  TStandPhotos s;
  s.Service->MettreAJourPhotoIndividu(s.Eleve, G::GI_Etudiant, Flux(Jpeg(1)).get());
  EXPECT_EQ(s.B.XiEleve()->Lire(s.Eleve).NumeroPhoto, 0u);
  s.Service->CreerEtAffecterPhotoIndividu(s.Eleve, G::GI_Etudiant, Flux(Jpeg(1)).get());
  s.Service->CreerEtAffecterPhotoIndividu(s.Prof, G::GI_Enseignant, Flux(Jpeg(2)).get());
  EXPECT_EQ(s.Appel([&] { s.Service->MettreAJourPhotoIndividu(s.Eleve, G::GI_Etudiant, Flux(Jpeg(7)).get()); }), "");
  EXPECT_EQ(s.Lire(s.Eleve, G::GI_Etudiant), Jpeg(7));
  EXPECT_EQ(s.Appel([&] { s.Service->SupprimerPhotoIndividu(s.Eleve, G::GI_Etudiant); }), "");
  EXPECT_EQ(s.B.XiEleve()->Lire(s.Eleve).NumeroPhoto, 0u);
  EXPECT_EQ(s.Fichiers().size(), 1);
  Ptr<IResultat> r;
  EXPECT_EQ(s.Appel([&] {
              r = s.Service->SupprimerPhotosTableauIndividus(std::vector<uint32_t>{s.Prof, s.Salle}, G::GI_Enseignant,
                                                             O::OOT_AnnulerSiErreur);
            }),
            "");
  EXPECT_EQ(r, nullptr);
  EXPECT_EQ(s.B.XiRessource()->Lire(s.Prof).NumeroPhoto, 0u);
  EXPECT_TRUE(s.Fichiers().isEmpty());
}

// A new photo for a person who has one takes its place: the former row and
// file go (wherever the former file lay), one row and one file remain; a
// new photo refused leaves the former one, its row and its file as they were.
TEST(ServicePhoto, NouvellePhotoAlaPlaceDeLAncienne) {
  TStandPhotos s;
  const auto lignes = [&] { return s.B.XiFichierExterne()->NombreArticles(); };
  s.Service->CreerEtAffecterPhotoIndividu(s.Eleve, G::GI_Etudiant, Flux(Jpeg(1)).get());
  const QString nom = s.B.XiFichierExterne()->Lire(s.B.XiEleve()->Lire(s.Eleve).NumeroPhoto).CheminRelatif;
  EXPECT_EQ(s.Appel([&] { s.Service->CreerEtAffecterPhotoIndividu(s.Eleve, G::GI_Etudiant, Flux(Jpeg(2)).get()); }),
            "");
  EXPECT_EQ(s.Lire(s.Eleve, G::GI_Etudiant), Jpeg(2));
  EXPECT_EQ(lignes(), 1);
  EXPECT_EQ(s.B.XiFichierExterne()->Lire(s.B.XiEleve()->Lire(s.Eleve).NumeroPhoto).CheminRelatif, nom);
  EXPECT_EQ(s.Fichiers().size(), 1);
  // A former photo under another name (a base that named its photos
  // otherwise): gone with its row, the new one under the photos' name.
  const Ptr<IServiceFichierExterne> fichiers = s.Stand.Local<IServiceFichierExterne>();
  s.Stand.AppelDistant([&] {
    fichiers->ModifierNomFichier(s.B.XiEleve()->Lire(s.Eleve).NumeroPhoto, QStringLiteral("Etudiants\\ancienne.jpg"),
                                 true);
  });
  ASSERT_EQ(s.Fichiers().size(), 1);
  ASSERT_TRUE(s.Fichiers().first().endsWith(QStringLiteral("ancienne.jpg")));
  EXPECT_EQ(s.Appel([&] { s.Service->CreerEtAffecterPhotoIndividu(s.Eleve, G::GI_Etudiant, Flux(Jpeg(3)).get()); }),
            "");
  EXPECT_EQ(s.Lire(s.Eleve, G::GI_Etudiant), Jpeg(3));
  EXPECT_EQ(lignes(), 1);
  EXPECT_EQ(s.B.XiFichierExterne()->Lire(s.B.XiEleve()->Lire(s.Eleve).NumeroPhoto).CheminRelatif, nom);
  ASSERT_EQ(s.Fichiers().size(), 1);
  EXPECT_TRUE(s.Fichiers().first().endsWith(QStringLiteral("%1").arg(s.B.XiEleve()->Lire(s.Eleve).Ident) +
                                            QStringLiteral(".jpg")));
  // Refused (a user who may not change students, then no picture): the
  // former photo stays, with its row and file, and nothing is journaled.
  const uint32_t avant = s.B.XiEleve()->Lire(s.Eleve).NumeroPhoto;
  s.Stand.Journal.clear();
  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif);
  EXPECT_EQ(s.Appel([&] { s.Service->CreerEtAffecterPhotoIndividu(s.Eleve, G::GI_Etudiant, Flux(Jpeg(4)).get()); }),
            "TResultatBaseDroitsInsuffisants");
  s.Stand.Base.Gestion->UtilisateurConnecte = 0;
  EXPECT_EQ(s.Appel([&] { s.Service->CreerEtAffecterPhotoIndividu(s.Eleve, G::GI_Etudiant, Flux("x").get()); }),
            "TResultatBaseContexteIncorrect");
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  EXPECT_EQ(s.B.XiEleve()->Lire(s.Eleve).NumeroPhoto, avant);
  EXPECT_EQ(lignes(), 1);
  EXPECT_EQ(s.Fichiers().size(), 1);
  EXPECT_EQ(s.Lire(s.Eleve, G::GI_Etudiant), Jpeg(3));
}

// Which individuals have a photo, one Boolean per number in order, through
// a client's proxy (the array crosses the call's bytes): a person with a
// photo whose file is on the disk; not a missing person, a person without
// photo, a photo whose file is gone, a resource that is no teacher (even
// with a photo number), nor any individual of a kind without photos.
// The three reads are allowed whatever connection holds the exclusive use.
TEST(ServicePhoto, IndividusAvecPhoto) {
  TStandPhotos s;
  const uint32_t sansPhoto = TBaseKSTest::CreerDepuisDefauts(s.B.XiEleve(), [](TypeEleve& e) { e.Nom = "Petit"; });
  const uint32_t fichierPerdu = TBaseKSTest::CreerDepuisDefauts(s.B.XiEleve(), [](TypeEleve& e) { e.Nom = "Perdu"; });
  const uint32_t autreProf = s.Ressource(TypeGenreRessource::Professeur, QStringLiteral("Prof2"));
  s.Service->CreerEtAffecterPhotoIndividu(s.Eleve, G::GI_Etudiant, Flux(Jpeg(1)).get());
  s.Service->CreerEtAffecterPhotoIndividu(fichierPerdu, G::GI_Etudiant, Flux(Jpeg(2)).get());
  s.Service->CreerEtAffecterPhotoIndividu(s.Prof, G::GI_Enseignant, Flux(Jpeg(3)).get());
  QString chemin;
  s.B.XiFichierExterne()->CheminComplet(s.B.XiEleve()->Lire(fichierPerdu).NumeroPhoto, false, chemin);
  ASSERT_TRUE(TFile::Delete(chemin));
  TypeRessource salle = s.B.XiRessource()->Lire(s.Salle);
  salle.NumeroPhoto = s.B.XiRessource()->Lire(s.Prof).NumeroPhoto;
  s.B.XiRessource()->ModifierArticle(s.Salle, salle);
  const Ptr<IServicePhotoServeur> client = s.Stand.Distant<IServicePhotoServeur>();
  const struct {
    const char* Nom;
    std::vector<uint32_t> Individus;
    G Genre;
    TBooleanDynArray Attendu;
  } cas[] = {
      {"élèves", {s.Eleve, sansPhoto, 999, fichierPerdu, s.Eleve}, G::GI_Etudiant, {true, false, false, false, true}},
      {"enseignants", {s.Salle, s.Prof, autreProf, 999}, G::GI_Enseignant, {false, true, false, false}},
      {"parents", {s.Eleve, s.Prof}, G::GI_Parent, {false, false}},
      {"personnel", {s.Eleve}, G::GI_Personnel, {false}},
      {"aucun", {}, G::GI_Etudiant, {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TBooleanDynArray lu;
    EXPECT_EQ(s.Appel([&] { lu = client->FiltrerIndividusAvecPhoto(c.Individus, c.Genre); }), "");
    ASSERT_EQ(lu.size(), c.Attendu.size());
    for (std::size_t i = 0; i < lu.size(); ++i) EXPECT_EQ(bool(lu[i]), bool(c.Attendu[i])) << i;
  }
  Ptr<IAvecInfoServiceInvocable> avec =
      Supports<IAvecInfoServiceInvocable>(s.Stand.Proxies->GetProxy(IServicePhotoServeur::IID));
  ASSERT_TRUE(avec);
  for (const char* methode : {"LirePhotoIndividu", "LirePhotosIndividus", "FiltrerIndividusAvecPhoto"})
    EXPECT_EQ(avec->GetInfoServiceInvocable()->GetInfoMethodeDeNom(QString::fromLatin1(methode))->AutorisationsSpeciales,
              12u)
        << methode;
}

}  // namespace service_photo_test
}  // namespace ks
