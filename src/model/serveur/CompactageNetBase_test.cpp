#include "model/serveur/CompactageNetBase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <sys/stat.h>

#include "core/application/InformationApplication.h"
#include "core/application/LigneDeCommande.h"
#include "core/application/Progression.h"
#include "core/application/DictionnaireExtensions.h"
#include "database/resultats/ResultatsNetBase.h"

namespace ks {

namespace {

// The version of the files the test libraries accept, and their product.
const TypeVersion cVersionAcceptee{12, 0, 2, 7};
constexpr uint8_t cProduitAccepte = 3;

// A progress display that records its options and whether it is shown.
class TProgressionCompactageEssai : public TObjetInterfacable, public virtual IProgression {
  KS_CLASSE(TProgressionCompactageEssai, TObjetInterfacable)
  KS_INTERFACES(IProgression)
 public:
  TProgressionCompactageEssai() : TObjetInterfacable(true) {}
  bool GetInterrompu() override { return false; }
  void ChangeTitre(const QString&) override {}
  void SetTexteInfoProgression(const QString& ATexte) override { Textes << ATexte; }
  uint32_t GetValeur() override { return 0; }
  void SetValeur(uint32_t) override {}
  uint32_t GetValeurMin() override { return 0; }
  void SetValeurMin(uint32_t) override {}
  uint32_t GetValeurMax() override { return 0; }
  void SetValeurMax(uint32_t) override {}
  void Progresser(uint32_t) override {}
  void SetOptions(uint8_t AOptions) override {
    Options = AOptions;
    OptionsVues << AOptions;
  }
  uint8_t GetOptions() override { return Options; }
  bool GetVisible() override { return Visible; }
  void Afficher() override { Visible = true; }
  void Masquer() override { Visible = false; }
  uint8_t Options = 0x11;
  QList<uint8_t> OptionsVues;
  QStringList Textes;
  bool Visible = false;
};

QByteArray ContenuCNB(const QString& AChemin) {
  QFile f(AChemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void EcrireCNB(const QString& AChemin, const QByteArray& AOctets) {
  QFile f(AChemin);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(AOctets);
}

// A library folder (owner-only) holding copies of the test libraries, a base
// folder with a base file, the program's version registered, the libraries'
// modes in the environment, the command line of the test.
struct TStandCompactage {
  QTemporaryDir Dossier;
  QString Bibliotheques = Dossier.filePath(QStringLiteral("lib"));
  QString Base = Dossier.filePath(QStringLiteral("plannings/Lycee.kal"));
  QStringList Ligne{QStringLiteral("KsServeur")};
  Ptr<IInformationApplication> Information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{13, 0, 1, 0});

  TStandCompactage() {
    TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, Information.get());
    QDir().mkpath(Bibliotheques);
    QFile::setPermissions(Bibliotheques, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir().mkpath(QFileInfo(Base).path());
    EcrireCNB(Base, QByteArray("BASE\0ANCIENNE", 13));
    TLigneDeCommande::DefinirParametres(&Ligne);
  }
  ~TStandCompactage() {
    TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
    TLigneDeCommande::DefinirParametres(nullptr);
    for (const char* nom : {"KS_CONVBASE_A", "KS_CONVBASE_B", "KS_CONVBASE_SansExport"}) ::unsetenv(nom);
  }
  // The test library ANom ("A", "B", "SansExport") under the name AFichier.
  void Installer(const QString& ANom, const QString& AFichier, const char* AMode) {
    const QString cible = QDir(Bibliotheques).filePath(AFichier);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KS_DOSSIER_CONVBASE_ESSAI "/libConvBase") + ANom + QStringLiteral(".so"),
                            cible));
    QFile::setPermissions(cible, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ::setenv(("KS_CONVBASE_" + ANom).toLatin1().constData(), AMode, 1);
  }
  bool Compacter(IProgression* AProgression = nullptr) {
    Ptr<TCompactageNetBase> compactage = Nouveau<TCompactageNetBase>(Bibliotheques);
    return compactage->Compacter(Base, cProduitAccepte, AProgression, cVersionAcceptee);
  }
  QString Copie(const QString& ASuffixe) const { return Dossier.filePath(QStringLiteral("plannings/Lycee") + ASuffixe); }
};

const QByteArray cAncienne("BASE\0ANCIENNE", 13);

}  // namespace

// Two libraries accept: the first in name order converts, the second is
// never asked to; the file as it was is kept as "_CMD.bak", then "_CMD1.bak"
// and "_CMD2.bak" when those names are taken; the display shows the
// compaction in mode 2 and gets its options back.
TEST(CompactageNetBase, LaPremiereBibliothequeQuiAccepteConvertitApresLaCopie) {
  for (int pris = 0; pris <= 2; ++pris) {
    SCOPED_TRACE(pris);
    TStandCompactage stand;
    stand.Installer(QStringLiteral("B"), QStringLiteral("libConvBaseB.so"), "accepte");
    stand.Installer(QStringLiteral("A"), QStringLiteral("libConvBaseA.so"), "accepte");
    if (pris >= 1) EcrireCNB(stand.Copie(QStringLiteral("_CMD.bak")), "autre");
    if (pris >= 2) EcrireCNB(stand.Copie(QStringLiteral("_CMD1.bak")), "autre");
    Ptr<TProgressionCompactageEssai> progression = Nouveau<TProgressionCompactageEssai>();
    EXPECT_TRUE(stand.Compacter(progression.get()));
    EXPECT_EQ(ContenuCNB(stand.Base), QByteArray("CONVERTI-A:") + cAncienne);
    const QString copie =
        stand.Copie(pris == 0 ? QStringLiteral("_CMD.bak") : QStringLiteral("_CMD%1.bak").arg(pris));
    EXPECT_EQ(ContenuCNB(copie), cAncienne);
    EXPECT_EQ(TCompactageNetBase::NomCopieAvantCompactage(stand.Base),
              stand.Copie(QStringLiteral("_CMD%1.bak").arg(pris + 1)));
    EXPECT_EQ(progression->OptionsVues, (QList<uint8_t>{2, 0x11}));
    EXPECT_EQ(progression->Textes, QStringList{QStringLiteral("Compactage en cours...")});
    EXPECT_FALSE(progression->Visible);
  }
}

// Passed over: a plain file named as a library (first in name order), a
// library without "Convertir", a refusing one; the next accepting one is
// used. Without any, the two-line message titled "Ouverture impossible", the
// file untouched, no copy made.
TEST(CompactageNetBase, LesCandidatsEcartesEtLAbsenceDeBibliotheque) {
  {
    TStandCompactage stand;
    EcrireCNB(QDir(stand.Bibliotheques).filePath(QStringLiteral("libConvBase0.so")), "pas une bibliothèque");
    QFile::setPermissions(QDir(stand.Bibliotheques).filePath(QStringLiteral("libConvBase0.so")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    stand.Installer(QStringLiteral("SansExport"), QStringLiteral("libConvBase1.so"), "accepte");
    stand.Installer(QStringLiteral("A"), QStringLiteral("libConvBase2.so"), "refuse");
    stand.Installer(QStringLiteral("B"), QStringLiteral("libConvBase3.so"), "accepte");
    EXPECT_TRUE(stand.Compacter());
    EXPECT_EQ(ContenuCNB(stand.Base), QByteArray("CONVERTI-B:") + cAncienne);
  }
  {
    TStandCompactage stand;
    stand.Installer(QStringLiteral("A"), QStringLiteral("libConvBaseA.so"), "refuse");
    try {
      stand.Compacter();
      ADD_FAILURE() << "pas d'exception";
    } catch (const EExceptionAbandonLecture& e) {
      EXPECT_EQ(e.Cause(), TypeCauseAbandonLecture::CausePreRenseignee);
      EXPECT_EQ(e.Titre(), QStringLiteral("Ouverture impossible"));
      const QString attendu = QStringLiteral(
          "La base n'est pas correctement compactée.\r\nVeuillez l'enregistrer à nouveau avec %1.x pour pouvoir "
          "l'ouvrir dans %2.");
      EXPECT_EQ(e.Message(), attendu.arg(stand.Information->LibelleVersionProduit(TypeVersion{12, 0, 2}, 3, 0),
                                         stand.Information->LibelleVersionProduit(TypeVersion{13, 0, 1, 0}, 4, 0)));
    }
    EXPECT_EQ(ContenuCNB(stand.Base), cAncienne);
    EXPECT_FALSE(QFile::exists(stand.Copie(QStringLiteral("_CMD.bak"))));
  }
}

// A library that accepts and fails to convert ends the compaction: the
// error of unknown cause, the file and the folder as they were, the next
// library never tried, the display's options restored.
TEST(CompactageNetBase, UneConversionEchoueeLaisseLeFichier) {
  TStandCompactage stand;
  stand.Installer(QStringLiteral("A"), QStringLiteral("libConvBaseA.so"), "echoue");
  stand.Installer(QStringLiteral("B"), QStringLiteral("libConvBaseB.so"), "accepte");
  Ptr<TProgressionCompactageEssai> progression = Nouveau<TProgressionCompactageEssai>();
  try {
    stand.Compacter(progression.get());
    ADD_FAILURE() << "pas d'exception";
  } catch (const EExceptionAbandonLecture& e) {
    EXPECT_EQ(e.Cause(), TypeCauseAbandonLecture::ErreurInconnue);
  }
  EXPECT_EQ(ContenuCNB(stand.Base), cAncienne);
  EXPECT_EQ(QDir(QFileInfo(stand.Base).path()).entryList(QDir::Files), QStringList{QStringLiteral("Lycee.kal")});
  EXPECT_EQ(progression->Options, 0x11);
  EXPECT_FALSE(progression->Visible);
}

// Code is loaded only from the library folder as the program's user keeps
// it: "DllConvBase" is tried last when it names a file of that folder (bare
// name or full path), never a file elsewhere; a folder or a file writable by
// others is not trusted.
TEST(CompactageNetBase, SeulLeDossierDesBibliothequesEstCharge) {
  {
    TStandCompactage stand;
    stand.Installer(QStringLiteral("A"), QStringLiteral("libConvBaseA.so"), "refuse");
    stand.Installer(QStringLiteral("B"), QStringLiteral("ConvertisseurB.so"), "accepte");
    for (const QString& nom : {QStringLiteral("ConvertisseurB.so"), QDir(stand.Bibliotheques).filePath("ConvertisseurB.so")}) {
      stand.Ligne = QStringList{QStringLiteral("KsServeur"), QStringLiteral("-DllConvBase"), nom};
      TLigneDeCommande::DefinirParametres(&stand.Ligne);
      Ptr<TCompactageNetBase> compactage = Nouveau<TCompactageNetBase>(stand.Bibliotheques);
      EXPECT_EQ(compactage->Candidats(), (QStringList{QDir(stand.Bibliotheques).filePath("libConvBaseA.so"),
                                                      QDir(stand.Bibliotheques).filePath("ConvertisseurB.so")}));
    }
    EXPECT_TRUE(stand.Compacter());
    EXPECT_EQ(ContenuCNB(stand.Base), QByteArray("CONVERTI-B:") + cAncienne);
  }
  {
    TStandCompactage stand;
    QDir().mkpath(stand.Dossier.filePath(QStringLiteral("ailleurs")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KS_DOSSIER_CONVBASE_ESSAI "/libConvBaseB.so"),
                            stand.Dossier.filePath(QStringLiteral("ailleurs/libConvBaseB.so"))));
    ::setenv("KS_CONVBASE_B", "accepte", 1);
    for (const QString& nom : {stand.Dossier.filePath(QStringLiteral("ailleurs/libConvBaseB.so")),
                               QStringLiteral("../ailleurs/libConvBaseB.so")}) {
      stand.Ligne = QStringList{QStringLiteral("KsServeur"), QStringLiteral("-DllConvBase"), nom};
      TLigneDeCommande::DefinirParametres(&stand.Ligne);
      EXPECT_THROW(stand.Compacter(), EExceptionAbandonLecture);
      EXPECT_EQ(ContenuCNB(stand.Base), cAncienne);
    }
  }
  for (const bool dossier : {true, false}) {
    SCOPED_TRACE(dossier);
    TStandCompactage stand;
    stand.Installer(QStringLiteral("A"), QStringLiteral("libConvBaseA.so"), "accepte");
    const QString cible = dossier ? stand.Bibliotheques : QDir(stand.Bibliotheques).filePath("libConvBaseA.so");
    ASSERT_EQ(::chmod(QFile::encodeName(cible).constData(), 0777), 0);
    try {
      stand.Compacter();
      ADD_FAILURE() << "pas d'exception";
    } catch (const EExceptionAbandonLecture& e) {
      EXPECT_EQ(e.Cause(), TypeCauseAbandonLecture::CausePreRenseignee);
    }
    EXPECT_EQ(ContenuCNB(stand.Base), cAncienne);
  }
}

}  // namespace ks
