/*
 * Rewrites a base file when it has grown enough since its reference size, or once a day when its
 * size has merely changed. Activation measures the reference; each run of Sauvegarder compares the
 * current size with it, calls EcrireBase if needed and measures again. PeutExecuter decides
 * beforehand whether the base is free. A size of 0 means "not measured" throughout.
 */
#include "services/taches/TacheCompactage.h"

#include <cmath>

#include "core/application/OptionsWrapper.h"
#include "core/diagnostics/Journaux.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "core/text/RoutinesTexte.h"
#include "database/netbase/NetBase.h"
#include "services/taches/TachesSauvegardeArchivage.h"

namespace ks {

// The trace is built by joining these texts, hence the leading space in those that follow another
// size.
KS_CHAINE_RESSOURCE(TacheCompactage, Titre, "Tâche auto Compactage Base")
KS_CHAINE_RESSOURCE(TacheCompactage, Force, "Compactage base forcé ->")
KS_CHAINE_RESSOURCE(TacheCompactage, TailleInitiale, "Taille initiale %d ko")
KS_CHAINE_RESSOURCE(TacheCompactage, TailleDeclenchement, " Taille déclenchement %d ko")
KS_CHAINE_RESSOURCE(TacheCompactage, TailleCompactee, " Taille compactée %d ko")
KS_CHAINE_RESSOURCE(TacheCompactage, Echec, "Echec du compactage de la base")

namespace {
const QString cCategorieBaseCompactage = QStringLiteral("Base");
}  // namespace

TTacheCompactage::TTacheCompactage(TNetBase* ANetBase, int32_t APeriodeMinutes, int32_t APourcentageDeclenchement,
                                   int32_t ACroissanceDeclenchement)
    : TTacheSauvegarde(false),
      FNetBase(ANetBase),
      FPourcentageDeclenchement(APourcentageDeclenchement),
      FCroissanceDeclenchement(ACroissanceDeclenchement) {
  // Durations are in days: 1 minute is 1/1440.
  const double periode = APeriodeMinutes / 1440.0;
  SetPeriode(TypeDuree(periode));
  SetDateDebut(Now() + periode);
  AjouterElement(this);
  FJourDernierCompactageForce = Today();
}

TTacheCompactage::~TTacheCompactage() = default;

void TTacheCompactage::Destroy() {
  RetirerElement(this);
  TTacheSauvegarde::Destroy();
}

void TTacheCompactage::SetActif(bool AValeur) {
  if (AValeur) {
    TypeDuree periode;
    GetPeriode(periode);
    SetDateDebut(Now() + periode.FValeur);
    // Activating again also restarts the period and replaces the reference.
    FTailleReference = TailleBase();
  } else {
    FTailleReference = 0;
  }
  TTacheSauvegarde::SetActif(AValeur);
}

bool TTacheCompactage::PeutExecuter() {
  // FNetBase is tested before the calls made through it, so a task without a base simply cannot
  // run.
  return !EstBloquee() && GetActif() && FNetBase && FNetBase->EstChargee() &&
         !FNetBase->EtatActif(EtatNetBaseLecture) && !FNetBase->EtatActif(EtatNetBaseEcriture) &&
         !FNetBase->TransactionEnCours();
}

int64_t TTacheCompactage::TailleBase() {
  try {
    return FNetBase ? std::max<int64_t>(FNetBase->TailleFichier(), 0) : 0;
  } catch (...) {
    // Any failure to measure the file skips the run.
    return 0;
  }
}

void TTacheCompactage::EcrireBase() {
  Ptr<IResultat> erreur;
  FNetBase->EcrireBase(nullptr, nullptr, erreur);
  // An error result becomes an exception, so Sauvegarder handles both kinds of failure in one
  // place.
  if (erreur) throw Exception(TTacheSauvegarde::MessageErreur(erreur.get()));
}

void TTacheCompactage::Sauvegarder(Ptr<IResultat>& AErreur) {
  AErreur = nullptr;
  const int64_t taille = TailleBase();
  if (taille == 0) return;
  // With no reference yet, the current size becomes it, and at the default thresholds this run
  // writes nothing.
  if (FTailleReference == 0) FTailleReference = taille;
  const bool force = Today() > FJourDernierCompactageForce && taille != FTailleReference;
  // At the defaults, a 102400-byte reference triggers from 133121 bytes. Above roughly 6.7 MiB the
  // fixed growth of 2 MiB is reached before the 130 %.
  if (!force && !(taille > FTailleReference * FPourcentageDeclenchement / 100 ||
                  taille > FTailleReference + FCroissanceDeclenchement))
    return;
  const bool tracer = OptionsCommunProduits.tracetacheauto.compactagebase;
  QString texte;
  try {
    EcrireBase();
    if (tracer) {
      // FTailleReference still holds the old reference here; it is replaced only after the write.
      if (force) texte = TacheCompactage_RS_Force();
      texte += Format(TacheCompactage_RS_TailleInitiale(), FTailleReference / 1024) +
               Format(TacheCompactage_RS_TailleDeclenchement(), taille / 1024);
    }
    if (force) FJourDernierCompactageForce = Today();
  } catch (const Exception& e) {
    // Journalled, whatever the trace option says; then one more try, whose
    // own failure is not repeated.
    JournaliserTache(cCategorieBaseCompactage, RS_PrioriteErreur(), TacheCompactage_RS_Echec(), e.Message(), 1);
    try {
      EcrireBase();
    } catch (const Exception&) {
    }
  }
  // Measured even after two failures: a file still at 200 KiB becomes the reference, so growth
  // triggers again only above 260 KiB and not at every period.
  FTailleReference = TailleBase();
  if (tracer) {
    texte += Format(TacheCompactage_RS_TailleCompactee(), FTailleReference / 1024);
    JournaliserTache(cCategorieBaseCompactage, RS_PrioriteInfo(), TacheCompactage_RS_Titre(), texte, 1);
  }
}

KS_CLASSE_DEFINIE(TTacheCompactage)

}  // namespace ks
