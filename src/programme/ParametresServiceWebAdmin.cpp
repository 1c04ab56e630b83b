/*
 * Copies one section of the store's XML tree into three fields, once, in the constructor; from
 * then on the fields are what counts. A setter changes its field, then Enregistrer rebuilds the
 * section from all three and saves. What something else writes to that section later is not seen
 * here, and the next setter replaces it.
 */
#include "programme/ParametresServiceWebAdmin.h"

#include "core/application/DossiersSpeciaux.h"

namespace ks {

namespace {
const QString cNoeudParametresServiceWebAdmin = QStringLiteral("PARAMETRESSERVICEWEBADMIN");
const QString cNoeudAdministrable = QStringLiteral("ADMINISTRABLE");
const QString cNoeudPortTcp = QStringLiteral("PORTTCP");
const QString cNoeudDelaiInactivite = QStringLiteral("DELAIINACTIVITE");
}  // namespace

TParametresServiceWebAdmin::TParametresServiceWebAdmin(IPersistanceParametresApplicatif* APersistance)
    : TObjetInterfacable(true), FPersistance(APersistance) {
  if (!FPersistance) return;
  const TNoeudXml racine = FPersistance->GetRacine();
  if (!racine) return;
  const TNoeudXml section = racine.PremierElementEnfant(cNoeudParametresServiceWebAdmin);
  if (!section) return;
  if (const TNoeudXml administrable = section.PremierElementEnfant(cNoeudAdministrable)) {
    bool lu = false;
    const int valeur = administrable.Texte().trimmed().toInt(&lu);
    FAdministrable = lu && valeur != 0;
  }
  if (const TNoeudXml port = section.PremierElementEnfant(cNoeudPortTcp)) FPortTcp = port.Texte();
  if (const TNoeudXml delai = section.PremierElementEnfant(cNoeudDelaiInactivite)) {
    bool lu = false;
    // toUInt fails on a negative number or one beyond 32 bits, leaving the default. The upper
    // bound also keeps GetDelaiInactiviteMs within its type: 1440 * 60000 = 86400000.
    const uint32_t minutes = delai.Texte().trimmed().toUInt(&lu);
    if (lu && minutes >= 1 && minutes <= cDelaiInactiviteMaxMinutes) FDelaiInactiviteMinutes = minutes;
  }
}

TParametresServiceWebAdmin::~TParametresServiceWebAdmin() = default;

void TParametresServiceWebAdmin::SetPortTcp(const QString& AValeur) {
  FPortTcp = AValeur;
  Enregistrer();
}

void TParametresServiceWebAdmin::SetAdministrable(bool AValeur) {
  FAdministrable = AValeur;
  Enregistrer();
}

void TParametresServiceWebAdmin::Enregistrer() {
  if (!FPersistance) return;
  TNoeudXml racine = FPersistance->GetRacine();
  if (!racine) return;
  TNoeudXml section = racine.PremierElementEnfant(cNoeudParametresServiceWebAdmin);
  // Dropping the old section first keeps a former ADMINISTRABLE from surviving once the setting is
  // off, and leaves one section for the next reading, which takes the first.
  if (section) section.Supprimer();
  section = racine.AjouterElement(cNoeudParametresServiceWebAdmin);
  if (FAdministrable) section.AjouterElement(cNoeudAdministrable).SetTexte(QStringLiteral("1"));
  section.AjouterElement(cNoeudPortTcp).SetTexte(FPortTcp);
  // A delay of 7 read at creation is written back here, although no setter touches it.
  if (FDelaiInactiviteMinutes != cDelaiInactiviteDefautMinutes)
    section.AjouterElement(cNoeudDelaiInactivite).SetTexte(QString::number(FDelaiInactiviteMinutes));
  FPersistance->Sauvegarder();
}

KS_CLASSE_DEFINIE(TParametresServiceWebAdmin)

}  // namespace ks
