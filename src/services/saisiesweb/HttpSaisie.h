// The base of the handlers of web-space entries (THttpSaisie), the
// utilities they share (TGestionnaireUtilitairesSaisieHttp) and the course
// checks (TUtilitaireHttpSaisieCours).
//
// A handler does its work in Saisie; Traiter runs it and swallows a
// cancellation (EAnnulationSaisieHttp: the entry ends normally, its
// transaction committed by the entry service); every other exception goes
// on. Verifier raises EErreurCritiqueSaisieHttp ("Erreur JSON" when no
// message is given) after a required JSON read failed.
//
// Who may change a course from the web: a course that exists, is not a
// parent course and is placed (Impose, TjsPose, Pose); from the office's
// space (HttpEspace_Secretariat) any such course, from the teachers' space
// (HttpEspace_Enseignants) one whose teachers on the weeks asked include the
// user, from any other space none. A cancelled course: the same by its
// cancellation links. A course is protected for a teacher when it is
// absent or AccesProtege, for an administrative user when the course is
// protected against his user copy, for anyone else always.
//
// Threads: the main thread. Ownership: handlers and utilities are made once
// with the entry service, keep no state between entries and free themselves
// with their last interface reference.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/ChainesRessources.h"
#include "model/calendrier/Domaine.h"
#include "services/saisiesweb/ConteneurHttp.h"

namespace ks {

class TParametresHttpSaisie;

KS_CHAINE_RESSOURCE_EXTERNE(HttpSaisie, ErreurJSON)  // "Erreur JSON"

class TUtilitaireHttpSaisieCours : public TConteneurHttp {
  KS_CLASSE_DECLAREE(TUtilitaireHttpSaisieCours, TConteneurHttp)
 public:
  using TConteneurHttp::TConteneurHttp;

  bool UtilisateurPeutModifierCours(const TParametresHttpSaisie& AParametres, uint32_t ANumeroCours,
                                    const TypeDomaine& ADomaine) const;
  bool UtilisateurPeutModifierCoursAnnule(const TParametresHttpSaisie& AParametres, uint32_t ANumeroAnnulationCours,
                                          const TypeDomaine& ADomaine) const;
  bool CoursProtegePourUtilisateur(const TParametresHttpSaisie& AParametres, uint32_t ANumeroCours) const;
};

class TGestionnaireUtilitairesSaisieHttp : public TConteneurHttp {
  KS_CLASSE_DECLAREE(TGestionnaireUtilitairesSaisieHttp, TConteneurHttp)
 public:
  TGestionnaireUtilitairesSaisieHttp(TBaseXiKS* ABaseXi, TXmlDonnee* AXmlDonnee);
  ~TGestionnaireUtilitairesSaisieHttp() override;

  TUtilitaireHttpSaisieCours& UtilitaireCours() const { return *FUtilitaireCours; }

 private:
  Ptr<TUtilitaireHttpSaisieCours> FUtilitaireCours;
};

class THttpSaisie : public TConteneurHttp {
  KS_CLASSE_DECLAREE(THttpSaisie, TConteneurHttp)
 public:
  THttpSaisie(TBaseXiKS* ABaseXi, TGestionnaireUtilitairesSaisieHttp* AGestionnaireUtilitaires, TXmlDonnee* AXmlDonnee);
  ~THttpSaisie() override;

  // The handler's work.
  virtual void Saisie(TParametresHttpSaisie& AParametres) = 0;
  // Saisie, a cancellation swallowed.
  void Traiter(TParametresHttpSaisie& AParametres);
  // Raises EErreurCritiqueSaisieHttp with AMessage ("Erreur JSON" when empty) unless ACondition.
  static void Verifier(bool ACondition, const QString& AMessage = QString());

 protected:
  Ptr<TGestionnaireUtilitairesSaisieHttp> FGestionnaireUtilitaires;
};

}  // namespace ks
