// The bases opened beside the displayed one and what every planning base of
// the data server carries: the auxiliary instanciator (read-only, never a
// forced conversion, its lock refusal unshown), the identity card written at
// every save and read back through an auxiliary base, the debug traces of a
// read handed to the displayed-base manager and logged, the global that
// follows the displayed base, the slots past the end of the list. Real base
// files in a temporary folder, through the server's own instanciator and
// displayed-base manager.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/LigneDeCommande.h"
#include "core/application/UtilitairesProcessus.h"
#include "core/text/RoutinesTexte.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/testing/JournauxEssai.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_ProprietesTraduction.h"
#include "model/serveur/CarteIdentiteBaseKS.h"
#include "model/serveur/CompactageNetBase.h"
#include "model/serveur/DebugNetBase.h"
#include "model/serveur/DernieresBasesOuvertes.h"
#include "model/serveur/GestionnaireNetBaseAfficheeServeur.h"
#include "model/tables/TableKS_Matiere.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/EnregistrementBaseEssai.h"
#include "programme/InstanciateurBaseAuxiliaire.h"
#include "programme/InstanciateurBaseServeur.h"

namespace ks {
namespace base_auxiliaire_test {

const TypeVersion cVersionProgrammeAux{13, 0, 1, 0};

QByteArray ContenuAux(const QString& AChemin) {
  QFile f(AChemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The program's objects around the list of open bases, as the server makes
// them: its instanciator, the updater of the displayed base's global, the
// auxiliary instanciators' provider, the card, the displayed-base manager.
struct TStandAux {
  QTemporaryDir Dossier;
  Ptr<IInformationApplication> Information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, cVersionProgrammeAux);
  test::TExtensionEssai<IInformationApplication> InformationRecensee{Information.get()};
  Ptr<test::TDossierSpecialEnregistrementEssai> Dossiers =
      Nouveau<test::TDossierSpecialEnregistrementEssai>(Dossier.filePath(QStringLiteral("donnees")));
  test::TExtensionEssai<IDossierSpecial> DossiersRecenses{Dossiers.get()};
  Ptr<essai::TJournauxEssai> Journaux = Nouveau<essai::TJournauxEssai>();
  test::TExtensionEssai<IJournauxEvenements> JournauxRecenses{Journaux.get()};
  Ptr<TCarteIdentiteBaseKS> Carte = Nouveau<TCarteIdentiteBaseKS>(true);
  test::TExtensionEssai<ICarteIdentiteBaseKS> CarteRecensee{Carte.get()};
  TGestionnaireInvocateursMultiples Application;
  Ptr<TInstanciateurBaseServeur> Instanciateur = Nouveau<TInstanciateurBaseServeur>(&Application);
  Ptr<TListeNetBases> Liste = Nouveau<TListeNetBases>(Instanciateur.get(), Nouveau<TMajGlobalesTablesXiKS>().get());
  bool FournisseurDeclare = DeclarerFournisseurBaseAuxiliaire(*Liste, &Application);
  test::TExtensionEssai<IListeNetBases> ListeRecensee{Liste.get()};
  Ptr<TIHMGestionFichierServeur> IHM = Nouveau<TIHMGestionFichierServeur>();
  Ptr<TInstanciateurGestionNetBaseAfficheeServeur> Gestion = Nouveau<TInstanciateurGestionNetBaseAfficheeServeur>(
      IHM.get(), 0, Liste.get(), Dossiers.get(), Information.get());
  test::TExtensionEssai<IInstanciateurGestionNetBaseAffichee> GestionRecensee{Gestion.get()};

  ~TStandAux() { Liste->FermerToutes(); }

  QString Chemin(const QString& ANom) const { return Dossier.filePath(QStringLiteral("plannings/") + ANom); }
  // A new base of the program's version, made at an auxiliary rank of the
  // server's own instanciator, then closed.
  void CreerFichier(const QString& AChemin) {
    QDir().mkpath(QFileInfo(AChemin).path());
    TNetBase* base = Liste->CreerNetBase(5, nullptr);
    ASSERT_NE(base, nullptr);
    base->CreerBase(AChemin, {TypeModeOuvertureFichier::GOF_LectureEcriture}, nullptr, nullptr);
    Liste->SupprimerNetBase(5);
  }
  int32_t Lire(const QString& AChemin, QString* ATraces = nullptr) {
    TBaseXi* baseXi = nullptr;
    QString traces;
    const int32_t r = LireBaseAffichee(AChemin, baseXi, traces, {}, {});
    if (ATraces) *ATraces = traces;
    return r;
  }
  // An auxiliary base at ARang reading AChemin (nil when its read raised:
  // the rank is emptied then, and AErreur says why).
  TNetBase* LireAuxiliaire(int32_t ARang, const QString& AChemin, QString* AErreur = nullptr) {
    Ptr<IInstanciateurBase> auxiliaire = InstanciateurBaseAuxiliaire(Liste.get());
    TNetBase* base = Liste->CreerNetBase(ARang, auxiliaire.get());
    if (!base) return nullptr;
    try {
      Ptr<IResultat> erreurs;
      base->LireBaseDepuisFichiers(AChemin, {}, erreurs, nullptr, nullptr, nullptr, 0, 0, 0);
      return base;
    } catch (const Exception& e) {
      if (AErreur) {
        const auto* resultat = dynamic_cast<const EResultat*>(&e);
        *AErreur = e.Message() + u'|' + (resultat ? TexteCompletResultat(resultat->ResultatPorte().get()) : QString()) +
                   u'|' + e.ClassName();
      }
      Liste->SupprimerNetBase(ARang);
      return nullptr;
    }
  }
};

// The card a base keeps in its properties.
void CarteStockee(TBaseXi* ABaseXi, TCarteIdentiteKS& ACarte) {
  auto* baseKS = dynamic_cast<TBaseXiKS*>(ABaseXi);
  ASSERT_NE(baseKS, nullptr);
  auto* proprietes = dynamic_cast<IParametresProprietes*>(baseKS->Parametres(TypeParametresKS::pkProprietes));
  ASSERT_NE(proprietes, nullptr);
  ACarte.LireXml(proprietes->GetCarteIdentite());
}

}  // namespace base_auxiliaire_test

using namespace base_auxiliaire_test;

// An auxiliary base opens its file read-only, never with a forced
// conversion, carries the compaction and the debug collector, and is never
// published; the global of the displayed base follows rank 0 only; the slot
// functions answer nil past the end of the list.
TEST(BaseAuxiliaire, OuverteEnLectureSeuleSansConversionForcee) {
  TStandAux stand;
  ASSERT_TRUE(stand.FournisseurDeclare);
  EXPECT_FALSE(DeclarerFournisseurBaseAuxiliaire(*stand.Liste, &stand.Application));
  const QString chemin = stand.Chemin(QStringLiteral("Lycee.kal"));
  stand.CreerFichier(chemin);
  const QByteArray avant = ContenuAux(chemin);
  QString erreur;
  TNetBase* base = stand.LireAuxiliaire(2, chemin, &erreur);
  ASSERT_NE(base, nullptr) << erreur.toStdString();
  EXPECT_EQ(base->ModeOuverture(), TypeModeOuvertureFichier::GOF_LectureSeule);
  EXPECT_FALSE(base->AutoriserPatchsForces());
  EXPECT_TRUE(stand.Liste->EstChargee(2));
  EXPECT_EQ(stand.Instanciateur->GetBasePubliee(), nullptr);
  EXPECT_NE(TDebugNetBase::De(stand.Liste->GetBaseXi(2)), nullptr);
  EXPECT_EQ(BaseXiKSGlobale(), nullptr);
  EXPECT_EQ(GetNetBaseOuverte(2), base);
  EXPECT_EQ(GetNetBaseOuverte(3), nullptr);
  EXPECT_EQ(GetNetBaseOuverte(1000), nullptr);
  SupprimerNetBaseOuverte(1000);
  SupprimerNetBaseOuverte(2);
  EXPECT_FALSE(stand.Liste->ExisteNetBase(2));
  EXPECT_EQ(ContenuAux(chemin), avant);

  ASSERT_EQ(stand.Lire(chemin), 0);
  EXPECT_EQ(BaseXiKSGlobale(), stand.Liste->GetBaseXi(0));
  EXPECT_NE(TDebugNetBase::De(stand.Liste->GetBaseXi(0)), nullptr);
  ASSERT_TRUE(FermerBaseAffichee(false));
  EXPECT_EQ(BaseXiKSGlobale(), nullptr);
}

// While the displayed base holds its file exclusively, an auxiliary base
// of the same file is refused (the file in use), and nothing is shown.
TEST(BaseAuxiliaire, UnVerrouRefuseNeMontreRien) {
  TStandAux stand;
  const QString chemin = stand.Chemin(QStringLiteral("Lycee.kal"));
  stand.CreerFichier(chemin);
  ASSERT_EQ(stand.Lire(chemin), 0);
  stand.Journaux->Evenements.clear();
  QString erreur;
  EXPECT_EQ(stand.LireAuxiliaire(3, chemin, &erreur), nullptr);
  // The file's examination meets the lock before any opening mode is tried.
  EXPECT_TRUE(erreur.startsWith(QStringLiteral("Le fichier est utilisé par un autre processus|")))
      << erreur.toStdString();
  EXPECT_TRUE(stand.Journaux->Evenements.isEmpty()) << stand.Journaux->Evenements.join(u'\n').toStdString();
  EXPECT_FALSE(stand.Liste->ExisteNetBase(3));
  EXPECT_TRUE(stand.Liste->EstChargee(0));
}

// Every save writes the card of the base in memory into its properties:
// the saved file read through an auxiliary base holds the same card (the
// base's name without folder and extension, the date of the write).
TEST(BaseAuxiliaire, LaCarteEcriteAChaqueEnregistrementSeRelit) {
  TStandAux stand;
  const QString chemin = stand.Chemin(QStringLiteral("Lycée <Nord>.kal"));
  stand.CreerFichier(chemin);
  ASSERT_EQ(stand.Lire(chemin), 0);
  auto* baseXi = dynamic_cast<TBaseXiKS*>(stand.Liste->GetBaseXi(0));
  ASSERT_NE(baseXi, nullptr);
  for (const char* nom : {"Mathématiques", "Physique"}) {
    TypeMatiere matiere;
    baseXi->XiMatiere()->InitialiserNouvelArticle(&matiere);
    matiere.Libelle = QString::fromUtf8(nom);
    matiere.CodeMatiere = QString::fromUtf8(nom).left(3);
    baseXi->XiMatiere()->CreerArticle(&matiere);
  }
  ASSERT_TRUE(EnregistrerBaseAffichee()) << stand.Journaux->Evenements.join(u'\n').toStdString();

  // The card of the base in memory, as the save computed it.
  TCarteIdentiteBaseKS attendue;
  attendue.Remplir(baseXi, QStringLiteral("Lycée <Nord>"), false);
  ASSERT_TRUE(FermerBaseAffichee(false));

  QString erreur;
  TNetBase* auxiliaire = stand.LireAuxiliaire(1, chemin, &erreur);
  ASSERT_NE(auxiliaire, nullptr) << erreur.toStdString();
  TCarteIdentiteKS lue;
  CarteStockee(stand.Liste->GetBaseXi(1), lue);
  EXPECT_EQ(lue.NbMatieres, 2u);
  EXPECT_EQ(lue.NbProfs, 0u);
  EXPECT_EQ(lue.NomBaseOriginal, QStringLiteral("Lycée <Nord>"));
  EXPECT_GT(lue.DateEcriture.Valeur, 0.0);
  EXPECT_LE(lue.DateEcriture.Valeur, Now().Valeur);
  attendue.DateEcriture = lue.DateEcriture;
  EXPECT_TRUE(lue.MemesValeurs(attendue));
}

// A read that fails hands the base's debug traces to the displayed-base
// manager's caller (then forgotten), and appends them to the file that
// "logerreurbase" names.
TEST(BaseAuxiliaire, LesTracesDUneLectureSontRemisesEtJournalisees) {
  TStandAux stand;
  const QString chemin = stand.Chemin(QStringLiteral("Lycee.kal"));
  stand.CreerFichier(chemin);
  const QByteArray entier = ContenuAux(chemin);
  {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(entier.left(entier.size() * 2 / 3));
  }
  const QString journal = stand.Dossier.filePath(QStringLiteral("erreurs.log"));
  QStringList ligne{QStringLiteral("KsServeur"), QStringLiteral("-logerreurbase"), journal};
  TLigneDeCommande::DefinirParametres(&ligne);
  QString traces;
  EXPECT_EQ(stand.Lire(chemin, &traces), 1);
  TLigneDeCommande::DefinirParametres(nullptr);
  EXPECT_FALSE(traces.isEmpty());
  EXPECT_EQ(QString::fromUtf8(ContenuAux(journal)), traces + QStringLiteral("\r\n"));
  EXPECT_FALSE(stand.Liste->ExisteNetBase(0));
  // The displayed-base manager journals the refused read once; the traces are not shown again.
  EXPECT_TRUE(stand.Journaux->Evenements.filter(QStringLiteral("Erreur Base de données")).isEmpty());
  EXPECT_EQ(stand.Journaux->Evenements.filter(QStringLiteral("Anomalie")).size(), 1)
      << stand.Journaux->Evenements.join(u'\n').toStdString();
}

}  // namespace ks
