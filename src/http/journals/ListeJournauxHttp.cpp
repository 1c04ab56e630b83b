/*
 * Keeps journals by name and carries the on/off switch of each one between the journal and the
 * settings store. Listing a journal with a save node reads its state at once; a later change of
 * the switch reaches the store only when Ecrire is called. The form of Ecrire that takes a
 * journal's name finds the record and passes its node and switch to the static form, which needs
 * no list. Lookups by name go through Info, whose null for an unknown name makes Lire and Ecrire
 * do nothing.
 */
#include "http/journals/ListeJournauxHttp.h"

#include "core/application/DossiersSpeciaux.h"
#include "core/containers/AssociationMaps.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/Xml.h"

namespace ks {

namespace {

const QString cElementActifJournal = QStringLiteral("ACTIF");

}  // namespace

TListeJournauxHttp::TListeJournauxHttp(IPersistanceParametresApplicatif* APersistance)
    : FListeJournaux(NouveauDetenu<TAssociationStringObject>(true)), FPersistance(APersistance) {}

TListeJournauxHttp::~TListeJournauxHttp() = default;

TListeJournauxHttp::TInfoJournal* TListeJournauxHttp::Info(const QString& ANom) {
  return static_cast<TInfoJournal*>(FListeJournaux->GetValeur(ANom));
}

void TListeJournauxHttp::AjouterJournal(IAdministrationJournal* aJournal, const QString& ANomNoeudSauvegarde) {
  if (!aJournal) return;
  const QString nom = aJournal->GetNom();
  // The first journal listed under a name stays; a second one neither replaces it nor has its
  // switch touched.
  if (Info(nom)) return;
  auto info = std::make_unique<TInfoJournal>();
  info->Journal = aJournal;
  info->NomNoeudSauvegarde = ANomNoeudSauvegarde;
  // The map owns the record from here on, and Lire needs it there to find the journal.
  FListeJournaux->SetValeur(nom, info.release());
  if (!ANomNoeudSauvegarde.isEmpty()) Lire(nom);
}

IAdministrationJournal* TListeJournauxHttp::GetJournal(const QString& ANom) {
  TInfoJournal* info = Info(ANom);
  return info ? info->Journal.get() : nullptr;
}

TListeJournauxHttp::TypeListeAdminJournalHttp TListeJournauxHttp::GetListeJournaux() {
  TypeListeAdminJournalHttp journaux;
  journaux.reserve(std::size_t(FListeJournaux->NbCles()));
  QString nom;
  TObject* valeur = nullptr;
  for (bool encore = FListeJournaux->Premier(nom, valeur); encore; encore = FListeJournaux->Suivant(nom, valeur))
    journaux.push_back(static_cast<TInfoJournal*>(valeur)->Journal);
  return journaux;
}

void TListeJournauxHttp::Lire(const QString& ANom) {
  TInfoJournal* info = Info(ANom);
  if (!info || !FPersistance || info->NomNoeudSauvegarde.isEmpty()) return;
  // Zero stands unless a number is read, so a missing element switches off even a journal that was
  // on. " 5 " is trimmed and gives on; "-1" and "oui" give off.
  int32_t actif = 0;
  if (TNoeudXml racine = FPersistance->GetRacine())
    if (TNoeudXml noeud = racine.PremierElementEnfant(info->NomNoeudSauvegarde))
      if (TNoeudXml element = noeud.PremierElementEnfant(cElementActifJournal))
        if (!TryStrToInt(element.Texte().trimmed(), actif)) actif = 0;
  info->Journal->SetActif(actif > 0);
}

void TListeJournauxHttp::Ecrire(const QString& ANom) {
  TInfoJournal* info = Info(ANom);
  if (!info || !FPersistance || info->NomNoeudSauvegarde.isEmpty()) return;
  Ecrire(FPersistance.get(), info->NomNoeudSauvegarde, info->Journal->GetActif());
}

void TListeJournauxHttp::Ecrire(IPersistanceParametresApplicatif* APersistance, const QString& ANomNoeudSauvegarde,
                                bool AActif) {
  if (!APersistance || ANomNoeudSauvegarde.isEmpty()) return;
  // The element is made anew, holding the switch alone.
  if (TNoeudXml racine = APersistance->GetRacine())
    while (TNoeudXml ancien = racine.PremierElementEnfant(ANomNoeudSauvegarde)) ancien.Supprimer();
  TNoeudXml noeud;
  APersistance->AjouterSection(ANomNoeudSauvegarde, 0, noeud, true);
  for (TNoeudXml enfant : noeud.Enfants()) enfant.Supprimer();
  noeud.AjouterElement(cElementActifJournal).SetTexte(AActif ? QStringLiteral("1") : QStringLiteral("0"));
  // Saved on each call, so the new state does not wait for another save of the settings.
  APersistance->Sauvegarder();
}

KS_CLASSE_DEFINIE(TListeJournauxHttp)

}  // namespace ks
