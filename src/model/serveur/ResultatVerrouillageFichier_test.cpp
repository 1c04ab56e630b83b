// The answers to a refused lock of a planning base's file: what stops the
// opening, with which text, and what is journalled (the server shows nothing).
#include "model/serveur/ResultatVerrouillageFichier.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/application/DictionnaireExtensions.h"
#include "core/serialisation/Resultat.h"
#include "database/netbase/NetBase.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/testing/FichierNetBaseFactice.h"
#include "database/testing/JournauxEssai.h"

namespace ks {
namespace resultat_verrouillage_test {

using M = TypeModeOuvertureFichier;

// A base file object that only has a name.
class TFichierNommeRVF : public essai::TFichierNetBaseFactice {
  KS_CLASSE(TFichierNommeRVF, essai::TFichierNetBaseFactice)
 public:
  explicit TFichierNommeRVF(const QString& ANom) { SetNomFichier(ANom, true); }
};

// The journals registered for one test.
struct TJournauxRVF {
  Ptr<essai::TJournauxEssai> Journaux = Nouveau<essai::TJournauxEssai>();
  TJournauxRVF() {
    TSingletonDictionnaireExtensions::AjouterExtension(IJournauxEvenements::IID,
                                                       static_cast<IJournauxEvenements*>(Journaux.get()));
  }
  ~TJournauxRVF() { TSingletonDictionnaireExtensions::SupprimerExtension(IJournauxEvenements::IID); }
};

// What the handler's answer to a refused mode was: "" when it let the
// opening go on, "(sans texte)" for an exception without text, else the text.
QString ReponseRVF(IGestionResultatVerrouillageFichier& AGestion, TNetBase* ABase, M AMode, IFichierNetBase* AFichier,
                   bool ASuivant) {
  try {
    AGestion.ModeEchoue(ABase, AMode, AFichier, ASuivant, ASuivant ? M::GOF_LectureSeule : M::GOF_Aucun);
  } catch (const EExceptionVerrouillageFichier& e) {
    return e.ResultatPorte() ? e.ResultatPorte()->GetMessage() : QStringLiteral("(sans texte)");
  }
  return QString();
}

}  // namespace resultat_verrouillage_test

using namespace resultat_verrouillage_test;

// The server's handler: the base's states and the mode refused decide, the
// file's state gives the text; only the working copy of a save under another
// name journals it, a silent handler never does.
TEST(ResultatVerrouillageFichier, LeGestionnaireDuServeurSelonLEtatDeLaBaseEtLeMode) {
  QTemporaryDir dossier;
  const QString present = dossier.filePath(QStringLiteral("Lycee.kal"));
  const QString protege = dossier.filePath(QStringLiteral("Protege.kal"));
  const QString absent = dossier.filePath(QStringLiteral("Absent.kal"));
  for (const QString& chemin : {present, protege}) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QFile::setPermissions(protege, QFile::ReadOwner | QFile::ReadGroup));
  const QString utilise = QStringLiteral("la base %1 est en cours d'utilisation.");
  const QString lectureSeule = QStringLiteral("la base %1 est en lecture seule.");
  const QString droits = QStringLiteral("Vous ne possédez pas les droits permettant d'écrire le fichier %1");
  const struct {
    const char* Nom;
    int Etat;  // 0: none
    M Mode;
    bool Suivant;
    QString Fichier;
    bool Silencieux;
    QString Reponse;
    bool Journal;
  } cas[] = {
      {"un mode reste", 0, M::GOF_LectureSeule, true, present, false, QStringLiteral("(sans texte)"), false},
      {"l'exclusif en dernier", 0, M::GOF_LectureEcritureExclusive, false, present, false, utilise.arg(present), false},
      {"l'exclusif suivi d'un autre", 0, M::GOF_LectureEcritureExclusive, true, present, false,
       QStringLiteral("(sans texte)"), false},
      {"en création", EtatNetBaseCreation, M::GOF_LectureEcriture, true, absent, false, droits.arg(absent), false},
      {"copie d'enregistrer sous", EtatNetBaseEnregistrerSousCopie, M::GOF_LectureSeule, true, protege, false,
       lectureSeule.arg(protege), true},
      {"copie d'enregistrer sous, silencieux", EtatNetBaseEnregistrerSousCopie, M::GOF_LectureSeule, true, present,
       true, utilise.arg(present), false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TJournauxRVF journaux;
    Detenu<TNetBase> base = NouveauDetenu<TNetBase>(0, nullptr, nullptr, 0u, nullptr);
    if (c.Etat) base->ActiverEtat(c.Etat);
    Ptr<TFichierNommeRVF> fichier = Nouveau<TFichierNommeRVF>(c.Fichier);
    Ptr<TGestionnaireResultatVerrouillageFichierServeur> gestion =
        Nouveau<TGestionnaireResultatVerrouillageFichierServeur>();
    gestion->SetSilencieux(c.Silencieux);
    EXPECT_EQ(ReponseRVF(*gestion, base.get(), c.Mode, fichier.get(), c.Suivant), c.Reponse);
    if (c.Journal)
      EXPECT_EQ(journaux.Journaux->Evenements, QStringList{QStringLiteral("Base | Anomalie |  | ") + c.Reponse});
    else
      EXPECT_TRUE(journaux.Journaux->Evenements.isEmpty());
  }
  QFile::setPermissions(protege, QFile::ReadOwner | QFile::WriteOwner);
}

// The auxiliary bases' handler ends every refusal with its text, never shown.
TEST(ResultatVerrouillageFichier, LeGestionnaireAuxiliaireDonneToujoursLeTexteSansLeMontrer) {
  QTemporaryDir dossier;
  const QString present = dossier.filePath(QStringLiteral("Archive.kal"));
  QFile f(present);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  TJournauxRVF journaux;
  Detenu<TNetBase> base = NouveauDetenu<TNetBase>(0, nullptr, nullptr, 0u, nullptr);
  base->ActiverEtat(EtatNetBaseEnregistrerSousCopie);
  Ptr<TFichierNommeRVF> fichier = Nouveau<TFichierNommeRVF>(present);
  Ptr<TGestionnaireResultatVerrouillageFichierAuxiliaire> gestion =
      Nouveau<TGestionnaireResultatVerrouillageFichierAuxiliaire>();
  EXPECT_EQ(ReponseRVF(*gestion, base.get(), M::GOF_LectureSeule, fichier.get(), true),
            QStringLiteral("la base %1 est en cours d'utilisation.").arg(present));
  EXPECT_TRUE(journaux.Journaux->Evenements.isEmpty());
}

}  // namespace ks
