// Simple messages: telling the user something, or asking a yes/no question,
// without knowing who shows it.
//
// The message functions hand the request to the handler on top of a stack
// published in the extension dictionary under IPileGestionMessageSimple. The
// graphical applications push their dialog boxes at start; a component can
// push its own handler for a while (to answer automatically, to record) and
// pop it afterwards.
//
// Nothing is shown off the main thread or when no stack is published: the
// functions then answer the default of the message's kind without touching the
// dictionary. A question nobody saw is never approved: its default is "no";
// a message that closes itself answers "none" (ResultatModalAucun), as when
// its delay runs out.
//
// Headless: the handlers are interfaces; the screens implement them.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "core/objects/ObjetInterfacable.h"
#include "core/types/TypeInfo.h"

class QObject;

namespace ks {

// Modal results the handlers answer.
inline constexpr int32_t ResultatModalAucun = 0;  // nothing was shown (timed messages)
inline constexpr int32_t ResultatModalOK = 1;
inline constexpr int32_t ResultatModalOui = 6;
inline constexpr int32_t ResultatModalNon = 7;

// The kind of a message (a byte).
enum class TypeMessageSimple : uint8_t {
  tmsInformation,
  tmsQuestion,
  tmsDialogue,   // a general dialog, with the caller's buttons
  tmsErreur,
  tmsAssistant,  // the assistant character's box
};

// The buttons of a message box, in the platform's order.
enum class TypeBoutonMessage : uint8_t {
  bmOui,
  bmNon,
  bmOK,
  bmAnnuler,
  bmAbandonner,
  bmReessayer,
  bmIgnorer,
  bmTous,
  bmNonATous,
  bmOuiATous,
  bmAide,
  bmFermer,
};
using TypeBoutonsMessage = TSet<TypeBoutonMessage, 0, 11>;

// What a message of kind AType answers when it is not shown: OK for the
// messages that only inform (information, error, the assistant's box), "no"
// for a question or a general dialog, so that nothing unseen is approved.
int32_t ReponseParDefautMessageSimple(TypeMessageSimple AType);

struct IGestionMessageSimple : virtual IInterface {
  KS_INTERFACE(IGestionMessageSimple, "{1B7E4C2D-8A3F-4E61-9C05-D2F8A6B3E417}")
  // Shows a message and answers its modal result. AControle is a control to
  // embed in the box (or nil), freed after it when ALibererApres;
  // AOptionCaseACocher selects the box's "do not show again" option.
  // With AAfficher false nothing is shown and the answer is
  // ReponseParDefautMessageSimple(AType).
  virtual int32_t AfficherMessage(bool AAfficher, const QString& ATexte, const QString& ATitre,
                                  TypeMessageSimple AType, TypeBoutonsMessage ABoutons, QObject* AControle,
                                  bool AAjusterLargeur, bool ALibererApres, uint8_t AOptionCaseACocher) = 0;
  // As AfficherMessage; the box closes by itself after ADelaiMs milliseconds.
  // ResultatModalAucun when nothing was shown or the delay ran out (a
  // time-out is never an answer: not ResultatModalNon).
  virtual int32_t AfficherMessageTemporise(bool AAfficher, const QString& ATexte, const QString& ATitre,
                                           TypeMessageSimple AType, TypeBoutonsMessage ABoutons,
                                           QObject* AControle, bool AAjusterLargeur, bool ALibererApres,
                                           uint8_t AOptionCaseACocher, uint32_t ADelaiMs) = 0;
  // The handler's Boolean option.
  virtual bool GetOption() = 0;

 protected:
  ~IGestionMessageSimple() = default;
};

struct IPileGestionMessageSimple : virtual IGestionMessageSimple {
  KS_INTERFACE(IPileGestionMessageSimple, "{6D0A93F1-2C47-4B8E-A5D6-71E3F0B9C284}")
  // Puts AGestion on top (counted); EListError when it is nil.
  virtual void Empiler(IGestionMessageSimple* AGestion) = 0;
  // Removes the top handler; EListError on an empty stack.
  virtual void Depiler() = 0;

 protected:
  ~IPileGestionMessageSimple() = default;
};

// The stack of handlers: the messages go to its top handler. Self-freeing.
// Main thread only.
class TPileGestionMessageSimple : public TObjetInterfacable, public virtual IPileGestionMessageSimple {
  KS_CLASSE_DECLAREE(TPileGestionMessageSimple, TObjetInterfacable)
  KS_INTERFACES(IPileGestionMessageSimple, IGestionMessageSimple)
 public:
  // An empty stack, or one holding APremier when it is given.
  explicit TPileGestionMessageSimple(IGestionMessageSimple* APremier = nullptr);

  // Forwarded to the top handler, which stays on the stack; EListError on an
  // empty stack.
  int32_t AfficherMessage(bool AAfficher, const QString& ATexte, const QString& ATitre, TypeMessageSimple AType,
                          TypeBoutonsMessage ABoutons, QObject* AControle, bool AAjusterLargeur,
                          bool ALibererApres, uint8_t AOptionCaseACocher) override;
  int32_t AfficherMessageTemporise(bool AAfficher, const QString& ATexte, const QString& ATitre,
                                   TypeMessageSimple AType, TypeBoutonsMessage ABoutons, QObject* AControle,
                                   bool AAjusterLargeur, bool ALibererApres, uint8_t AOptionCaseACocher,
                                   uint32_t ADelaiMs) override;
  // False.
  bool GetOption() override;

  void Empiler(IGestionMessageSimple* AGestion) override;
  void Depiler() override;

  int Nombre() const { return int(FPile.size()); }

 protected:
  // Releases the handlers.
  void Destroy() override;

 private:
  // A counted copy of the top handler (it may pop itself while it runs).
  Ptr<IGestionMessageSimple> Sommet() const;

  std::vector<Ptr<IGestionMessageSimple>> FPile;
};

// The message functions. Each answers the modal result; off the main thread,
// or when no stack is published, nothing is shown and each answers
// ReponseParDefautMessageSimple of its kind.

int32_t AfficherMessageSimple(bool AAfficher, const QString& ATexte, const QString& ATitre, TypeMessageSimple AType,
                              TypeBoutonsMessage ABoutons, QObject* AControle, bool AAjusterLargeur,
                              bool ALibererApres, uint8_t AOptionCaseACocher);
// A question with the buttons yes and no; test the answer against ResultatModalOui.
int32_t AfficherQuestionOuiNon(const QString& ATexte, const QString& ATitre);
// An information with a single closing button.
int32_t AfficherInformation(const QString& ATexte, const QString& ATitre);
// An error with a single closing button.
int32_t AfficherErreur(const QString& ATexte, const QString& ATitre);
// AfficherErreur with an empty title.
int32_t AfficherErreurSansTitre(const QString& ATexte);
// Through the handler's AfficherMessageTemporise; ResultatModalAucun when
// nothing is shown (no one answered, whatever the kind).
int32_t AfficherMessageTemporise(bool AAfficher, const QString& ATexte, const QString& ATitre,
                                 TypeMessageSimple AType, TypeBoutonsMessage ABoutons, QObject* AControle,
                                 bool AAjusterLargeur, bool ALibererApres, uint8_t AOptionCaseACocher,
                                 uint32_t ADelaiMs);

}  // namespace ks
