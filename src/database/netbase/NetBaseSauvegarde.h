// Writing, saving, saving under another name, copying, flushing and closing
// a persisted base, and its users' settings files: the work behind those
// operations of TNetBase, which makes one of these over itself for each call.
//
// Every step that a derived base may redefine (EcrireBaseInterne,
// FermerInterne, the users' settings hooks...) is called through the base,
// so a redefinition is honoured wherever the step comes from.
//
// What survives a crash: a save writes the whole base beside its file and
// renames it over (the base file object's Ecrire); a copy is written whole
// under a hidden name beside its target and renamed over it once complete
// (a copy that did not complete is deleted, the target left as it was); the
// users' settings file is replaced whole.
//
// Threads: the main thread, as the base. Ownership: made on the stack for
// one operation; the base is not owned.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "database/netbase/NetBase.h"

namespace ks {

class TMemoryStream;

class TSauvegardeNetBase {
 public:
  explicit TSauvegardeNetBase(TNetBase& ABase) : FBase(ABase) {}
  TSauvegardeNetBase(const TSauvegardeNetBase&) = delete;
  TSauvegardeNetBase& operator=(const TSauvegardeNetBase&) = delete;

  // --- writing ------------------------------------------------------------------------
  // The base's EcrireBaseInterne; on success the error listener is told the
  // answered error and evt_ReussiteEcritureBase is fired; on an exception
  // evt_EchecEcritureBase is fired first (the listener told the result of an
  // EExceptionEcritureFichier), then it propagates. AFormateur nil: a full
  // save to the base file.
  void EcrireBase(IBinaryFormatter* AFormateur, IProgression* AProgression, Ptr<IResultat>& AErreur);
  // The write itself: EtatNetBaseEcritureDebutee cleared, AvantEcriture,
  // EtatNetBaseEcriture (and EtatNetBaseSauvegardeComplete with the saved
  // version taking the data version for a full save) for the write;
  // Etape(EtapeNetBaseAvantEcriture), every data item written by the base
  // file, the work session closed unless EtatNetBaseSessionConservee, the
  // recording listener told after a full save with commands recorded. Errors gathered under "Erreur écriture
  // base"; an EExceptionNet becomes EExceptionEcritureFichier.
  void EcrireBaseInterne(IBinaryFormatter* AFormateur, IProgression* AProgression, Ptr<IResultat>& AErreur);
  // The whole base into AFlux through a UTF-8 binary formatter that does not
  // own it; EtatNetBaseEcritureMemoire during the write.
  void EcrireDansFlux(TMemoryStream* AFlux, IProgression* AProgression, Ptr<IResultat>& AErreur);

  // --- saving -------------------------------------------------------------------------
  // evt_DebutEnregistrer, the write, the users' settings (mode 2, or 1 when
  // AParametresUtilisateurs(0); a failure there is not the save's),
  // evt_FinEnregistrer. A failed write raises EExceptionEcritureFichier
  // (evt_EchecEcritureBase, no evt_FinEnregistrer).
  void Enregistrer(uint8_t AGenre, uint32_t ANumero, Ptr<IResultat>& AErreur, int32_t AModeParametresUtilisateurs,
                   IProgression* AProgression, uint8_t AVariante);
  // Saves the base under ANomFichier and goes on with that file (the old one
  // is closed; a working copy opens the new file, which is handed over to
  // the base); the companion files (with AAvecUtilisateurs, the users'
  // settings) are copied to the new name, their errors answered. The base's
  // own name (any case): written in place, nothing copied. A failed write raises.
  void EnregistrerSous(const QString& ANomFichier, const std::vector<TypeModeOuvertureFichier>& AModes,
                       Ptr<IResultat>& AErreur, IGestionResultatVerrouillageFichier* AGestionVerrouillage,
                       bool AAvecUtilisateurs, uint8_t AGenre, uint32_t ANumero, uint8_t AVariante,
                       IProgression* AProgression);

  // --- copying ------------------------------------------------------------------------
  // Writes a copy of the base to ANomFichier through a working copy, the
  // base staying on its file. The copy is written under a hidden name beside
  // ANomFichier (".<name>.<random>.tmp"), flushed, and renamed over
  // it only once whole (then, with ASupprimerAvant, the files of the base of
  // that name deleted first); a target that another opening keeps writers
  // from is refused. Never raises: every failure is answered in AResultat
  // (nil on success), a write that answered errors included; the copy that
  // did not complete is deleted and ANomFichier is left as it was.
  void CopierBase(const QString& ANomFichier, Ptr<IResultat>& AResultat, bool ASupprimerAvant, bool AAvecUtilisateurs);
  Ptr<IResultat> CopierBase(const QString& ANomFichier, bool ASupprimerAvant);
  // The bytes CopierBase would write to ANomFichier, put into AImage instead
  // (emptied first), the working copy named ANomFichier; no file is touched
  // and no companion copied. Never raises: a failure is answered (AImage then
  // holds nothing to keep), as CopierBase's own-name and disk checks.
  Ptr<IResultat> CopierBaseEnMemoire(const QString& ANomFichier, TMemoryStream& AImage);
  // The base file writes its content into AFormateur; a file that is no
  // longer open (and cannot be reopened when AReouvrir) raises EExceptionEcritureFichier.
  void CopierFichierDansFormatter(IBinaryFormatter* AFormateur, bool AReouvrir);

  // --- flushing and closing -----------------------------------------------------------
  // The one-shot flag cleared; when commands were appended since the last
  // flush the base file is flushed to disk. A refused flush closes the base,
  // writes "Flush en erreur" to the event journals and raises
  // EExceptionArretServeurNecessaire: the server must stop.
  void ViderTampons();
  // cNotifAvantFermeture (application manager), evt_AvantFermetureBase, the
  // base's FermerInterne, the tables emptied, cNotifApresFermeture.
  void Fermer();
  // The instanciator's AvantFermetureFichier, the base file closed, the
  // instanciator's AvantFermeture; not loaded (evt_ChargementBaseChange); no
  // path (evt_NomBaseChange); no service proxies.
  void FermerInterne();
  // The users' settings saved first when ASauver and AParametresUtilisateurs(0)
  // (a failure there does not stop the closing), then Fermer.
  void FermerAvecParametres(bool ASauver, uint8_t AGenre, IProgression* AProgression, uint8_t AVariante,
                            uint32_t ANumero);
  // Deletes the base file, then, when it went, the users' settings files.
  bool SupprimerFichiers();

  // --- users' settings ----------------------------------------------------------------
  // Loads the users' settings file (when it exists) and reads it.
  void ChargerParametresUtilisateur(uint8_t AGenre, uint32_t ANumero, IProgression* AProgression, uint8_t AVariante);
  // Reads the users' settings from AFormateur (APrecedente: an error met
  // before, answered as it is); the defaults when none could be read;
  // evt_FinLectureParametresUtilisateurs; ApresLectureParametresUtilisateurs.
  void LireParametresUtilisateurs(IBinaryFormatter* AFormateur, IProgression* AProgression, Ptr<IResultat>& AErreur,
                                  IResultat* APrecedente);
  // Writes the users' settings to ANomFichier (nothing when its disk is not
  // ready). The file is replaced whole or not at all.
  void EnregistrerParametresUtilisateur(const QString& ANomFichier, IProgression* AProgression);

 private:
  // The working copy both copies write, named ANom (ANomFichier made
  // absolute); none, with AResultat set, when that is the base's own file or
  // its disk is not ready. May raise.
  Detenu<TNetBase> PreparerCopieTravail(const QString& ANomFichier, QString& ANom, Ptr<IResultat>& AResultat);
  // CopierBase's work, which may raise.
  void CopierBaseInterne(const QString& ANomFichier, Ptr<IResultat>& AResultat, bool ASupprimerAvant,
                         bool AAvecUtilisateurs);

  TNetBase& FBase;
};

}  // namespace ks
