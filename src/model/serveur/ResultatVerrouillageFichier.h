// What a planning base answers while it tries the lock modes of its file:
// after each refused mode its handler decides whether the refusal is final
// and turns a final one into the text the person reads (read-only file, file
// in use, or no right to write it).
//
// SignalerVerrouillage (base file, show flag) always raises
// EExceptionVerrouillageFichier carrying one TErreur, for the file's full
// name: "la base %s est en lecture seule." when the file exists and carries
// no write permission, "la base %s est en cours d'utilisation." when it
// exists otherwise, "Vous ne possédez pas les droits permettant d'écrire le
// fichier %s" when it does not exist. With the show flag, and unless the
// handler is silent, the text is shown first (Afficher).
//
// Handlers:
//  - TGestionnaireResultatVerrouillageFichierServeur, on every planning base
//    of the data server: when the base is being created (state 2) or is the
//    working copy of a save under another name (state 10), SignalerVerrouillage,
//    shown under state 10; otherwise a refused exclusive read-write opening
//    with no mode left SignalerVerrouillage unshown; any other refusal raises
//    EExceptionVerrouillageFichier without a result (no text), which stops the
//    opening. The server has no screen: what it shows goes to the event
//    journals (category "Base", priority "Anomalie", no title).
//  - TGestionnaireResultatVerrouillageFichierAuxiliaire, for bases opened
//    beside the displayed one: always SignalerVerrouillage, never shown.
// A mode obtained: nothing.
//
// Threads: the main thread, inside the opening of a base. Ownership:
// self-freeing, held counted by the base.
#pragma once

#include <QString>

#include "core/objects/ObjetInterfacable.h"
#include "database/netbase/NetBase.h"

namespace ks {

KS_CHAINE_RESSOURCE_EXTERNE(ResultatVerrouillageFichier, BaseEnLectureSeule)
KS_CHAINE_RESSOURCE_EXTERNE(ResultatVerrouillageFichier, BaseEnCoursDUtilisation)
KS_CHAINE_RESSOURCE_EXTERNE(ResultatVerrouillageFichier, PasDeDroitDEcriture)

// True when the file AFichier names exists and carries no write permission.
bool FichierEnLectureSeule(IFichierNetBase* AFichier);

class TCustomGestionnaireResultatVerrouillageFichier : public TObjetInterfacable,
                                                       public virtual IGestionResultatVerrouillageFichier {
  KS_CLASSE_DECLAREE(TCustomGestionnaireResultatVerrouillageFichier, TObjetInterfacable)
  KS_INTERFACES(IGestionResultatVerrouillageFichier)
 public:
  TCustomGestionnaireResultatVerrouillageFichier() : TObjetInterfacable(true) {}

  // Nothing.
  void ModeObtenu(TNetBase*, TypeModeOuvertureFichier) override {}

  // A silent handler shows nothing (False at creation).
  bool Silencieux() const { return FSilencieux; }
  void SetSilencieux(bool AValeur) { FSilencieux = AValeur; }

  // Raises (see the header); never returns.
  [[noreturn]] void SignalerVerrouillage(IFichierNetBase* AFichier, bool AAfficher);

 protected:
  // Shows ATexte to the person: an error box without title.
  virtual void Afficher(const QString& ATexte);

 private:
  bool FSilencieux = false;
};

class TGestionnaireResultatVerrouillageFichierServeur : public TCustomGestionnaireResultatVerrouillageFichier {
  KS_CLASSE_DECLAREE(TGestionnaireResultatVerrouillageFichierServeur, TCustomGestionnaireResultatVerrouillageFichier)
 public:
  void ModeEchoue(TNetBase* ABase, TypeModeOuvertureFichier AMode, IFichierNetBase* AFichier, bool ASuivant,
                  TypeModeOuvertureFichier AModeSuivant) override;

 protected:
  // The event journals ("Base", "Anomalie"); nothing without journals.
  void Afficher(const QString& ATexte) override;
};

class TGestionnaireResultatVerrouillageFichierAuxiliaire : public TCustomGestionnaireResultatVerrouillageFichier {
  KS_CLASSE_DECLAREE(TGestionnaireResultatVerrouillageFichierAuxiliaire,
                     TCustomGestionnaireResultatVerrouillageFichier)
 public:
  void ModeEchoue(TNetBase* ABase, TypeModeOuvertureFichier AMode, IFichierNetBase* AFichier, bool ASuivant,
                  TypeModeOuvertureFichier AModeSuivant) override;
};

}  // namespace ks
