/*
 * Keeps a bounded list of base paths, most recent first, mirrors it in the configuration store,
 * and feeds it from the events of a base. The list is loaded once by the constructor; each later
 * change goes through a method that alters the memory, rewrites the stored node, then announces
 * the event, so subscribers are called after the save. The notifier is the link to a base: it
 * listens to its events, passes the file name to the list, and drops its pointer when the base
 * announces its destruction.
 */
#include "model/serveur/DernieresBasesOuvertes.h"

#include <algorithm>
#include <memory>

#include "core/application/DossiersSpeciaux.h"
#include "core/text/Xml.h"
#include "database/base/BaseXi.h"
#include "database/netbase/NetBase.h"

namespace ks {

namespace dernieres_bases {

const QString cNbMaxBasesVisibles = QStringLiteral("NbMaxBasesVisibles");
const QString cNbBasesMemorisees = QStringLiteral("NbBasesMemorisees");
const QString cBasesMemorisees = QStringLiteral("BasesMemorisees%1");

// The text of the child element ANom of ANoeud; AAbsente when there is none.
QString ValeurNoeudDBO(const TNoeudXml& ANoeud, const QString& ANom, bool& AAbsente) {
  // AAbsente tells a missing element from one that is present with no text, since both answer an
  // empty string.
  const TNoeudXml enfant = ANoeud.PremierElementEnfant(ANom);
  AAbsente = !enfant;
  return enfant ? enfant.Texte() : QString();
}

}  // namespace dernieres_bases

TGestionDernieresBasesOuvertes::TGestionDernieresBasesOuvertes(IPersistanceParametresApplicatif* APersistance,
                                                               int32_t ANbMaxBasesMemorisees)
    : TObjetInterfacable(true),
      FPersistance(APersistance),
      FNbMaxBasesMemorisees(std::clamp(ANbMaxBasesMemorisees, 1, 99)) {
  // The default visible count is brought under the maximum before reading, because Lire leaves it
  // as it is when nothing usable is stored: with a maximum of 5, the default 10 becomes 5.
  FNbMaxBasesVisibles = std::min(FNbMaxBasesVisibles, FNbMaxBasesMemorisees);
  Lire();
}

const QString& TGestionDernieresBasesOuvertes::NomNoeud() {
  static const QString nom = QStringLiteral("DernieresBasesLues");
  return nom;
}

void TGestionDernieresBasesOuvertes::SetNbMaxBasesVisibles(int32_t ANombre) {
  // Zero is accepted, and so is a list shorter than the count. With a maximum of 20, asking for 50
  // gives 20 and asking for -3 gives 0.
  FNbMaxBasesVisibles = std::clamp(ANombre, 0, FNbMaxBasesMemorisees);
  Enregistrer();
  FEvenement.Invoquer(TypeEvenementBasesOuvertes::evt_ChangementNbBases);
}

QString TGestionDernieresBasesOuvertes::GetBase(int32_t APosition) {
  return APosition >= 0 && APosition < FBases.size() ? FBases[APosition] : QString();
}

void TGestionDernieresBasesOuvertes::AjouterOuRetirer(const QString& ANomFichier, bool AAjouter) {
  const qsizetype position = FBases.indexOf(ANomFichier);
  if (AAjouter) {
    // A known path is moved, not inserted again, so the list holds it once and its size does not
    // change: adding C to A, B, C gives C, A, B. Only the insertion below can exceed the maximum:
    // with a maximum of 3, adding D to A, B, C gives D, A, B.
    if (position >= 0)
      FBases.move(position, 0);
    else {
      FBases.prepend(ANomFichier);
      while (FBases.size() > FNbMaxBasesMemorisees) FBases.removeLast();
    }
  } else if (position >= 0) {
    FBases.removeAt(position);
  }
  Enregistrer();
  FEvenement.Invoquer(TypeEvenementBasesOuvertes::evt_ChangementOrdre);
}

void TGestionDernieresBasesOuvertes::Lire() {
  if (!FPersistance) return;
  const TNoeudXml racine = FPersistance->GetRacine();
  const TNoeudXml noeud = racine ? racine.PremierElementEnfant(NomNoeud()) : TNoeudXml();
  // A node without children counts as nothing stored: the defaults and the empty list stay.
  if (!noeud || noeud.ElementsEnfants().empty()) return;
  bool absente = false;
  const QString visibles = dernieres_bases::ValeurNoeudDBO(noeud, dernieres_bases::cNbMaxBasesVisibles, absente);
  bool nombre = false;
  const int32_t valeur = visibles.trimmed().toInt(&nombre);
  // The stored count replaces the default only when it is present and numeric; "abc" keeps the
  // default, while "-4" reads as 0.
  if (!absente && nombre) FNbMaxBasesVisibles = std::clamp(valeur, 0, FNbMaxBasesMemorisees);
  // A count that does not read is 0; the file's own list is never trusted
  // beyond the maximum kept.
  const int32_t stockes = std::clamp(
      dernieres_bases::ValeurNoeudDBO(noeud, dernieres_bases::cNbBasesMemorisees, absente).trimmed().toInt(), 0,
      FNbMaxBasesMemorisees);
  FBases.clear();
  // A missing path still takes its place as an empty entry, so the later ones keep their stored
  // positions and GetNbBases equals the count read.
  for (int32_t i = 0; i < stockes; ++i)
    FBases << dernieres_bases::ValeurNoeudDBO(noeud, dernieres_bases::cBasesMemorisees.arg(i), absente);
}

void TGestionDernieresBasesOuvertes::Enregistrer() {
  if (!FPersistance) return;
  TNoeudXml noeud;
  FPersistance->AjouterSection(NomNoeud(), 0, noeud, false);
  // The old children go first, since the list may have shrunk: after going from five paths to
  // four, an element "BasesMemorisees4" would otherwise remain.
  for (TNoeudXml enfant : noeud.ElementsEnfants()) enfant.Supprimer();
  noeud.AjouterElement(dernieres_bases::cNbMaxBasesVisibles).SetTexte(QString::number(FNbMaxBasesVisibles));
  noeud.AjouterElement(dernieres_bases::cNbBasesMemorisees).SetTexte(QString::number(FBases.size()));
  for (qsizetype i = 0; i < FBases.size(); ++i)
    noeud.AjouterElement(dernieres_bases::cBasesMemorisees.arg(i)).SetTexte(FBases[i]);
  FPersistance->Sauvegarder();
}

// ---------------------------------------------------------------------------

TNotifiantNetBasePourGestionDernieresBasesOuvertes::TNotifiantNetBasePourGestionDernieresBasesOuvertes(
    TNetBase* ANetBase, IGestionDernieresBasesOuvertes* AGestionDernieresBasesOuvertes)
    : FNetBase(ANetBase), FGestionDernieresBasesOuvertes(AGestionDernieresBasesOuvertes) {
  if (FNetBase)
    InvocateurEvenementNetBase(FNetBase->Gestionnaire())
        .Ajouter(Methode<&TNotifiantNetBasePourGestionDernieresBasesOuvertes::SurEvenementNetBase>(this));
}

TNotifiantNetBasePourGestionDernieresBasesOuvertes::~TNotifiantNetBasePourGestionDernieresBasesOuvertes() {
  // FNetBase is already nil here if the base announced its destruction first; its event manager is
  // then no longer touched.
  if (FNetBase)
    InvocateurEvenementNetBase(FNetBase->Gestionnaire())
        .Enlever(Methode<&TNotifiantNetBasePourGestionDernieresBasesOuvertes::SurEvenementNetBase>(this));
}

void TNotifiantNetBasePourGestionDernieresBasesOuvertes::Creer(TNetBase* ANetBase, TBaseXi* ABaseXi,
                                                               IGestionDernieresBasesOuvertes* AGestion) {
  if (!ANetBase || !ABaseXi || !AGestion) return;
  // The unique_ptr holds the notifier until the in-memory base has taken it. Should
  // AjouterCompagnon throw, the notifier is freed and its destructor unsubscribes it; once it
  // succeeds, release prevents a second deletion.
  auto notifiant = std::make_unique<TNotifiantNetBasePourGestionDernieresBasesOuvertes>(ANetBase, AGestion);
  ABaseXi->AjouterCompagnon(Class(), notifiant.get(), true);
  notifiant.release();
}

void TNotifiantNetBasePourGestionDernieresBasesOuvertes::SurEvenementNetBase(TNetBase* ANetBase,
                                                                             TypeEvenementNetBase AEvenement) {
  switch (AEvenement) {
    case TypeEvenementNetBase::evt_FinLectureBase:
    case TypeEvenementNetBase::evt_FinEnregistrerSous:
      // A base without a file name has nothing to reopen and is left out of the list.
      if (FGestionDernieresBasesOuvertes && ANetBase && !ANetBase->NomFichier().isEmpty())
        FGestionDernieresBasesOuvertes->AjouterOuRetirer(ANetBase->NomFichier(), true);
      break;
    case TypeEvenementNetBase::evt_DestructionBase:
      // Unsubscribing happens while the base can still be reached; clearing the pointer afterwards
      // keeps the destructor from doing it again.
      if (FNetBase)
        InvocateurEvenementNetBase(FNetBase->Gestionnaire())
            .Enlever(Methode<&TNotifiantNetBasePourGestionDernieresBasesOuvertes::SurEvenementNetBase>(this));
      FNetBase = nullptr;
      break;
    default: break;
  }
}

KS_CLASSE_DEFINIE(TGestionDernieresBasesOuvertes)
KS_CLASSE_DEFINIE(TNotifiantNetBasePourGestionDernieresBasesOuvertes)

}  // namespace ks
