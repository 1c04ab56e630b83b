// The update service's journal events and the errors its operations fail
// with.
//
// Events. The journal reaches the program as the XML text of GetJournal
// (ClientBasNiveauSvcMaj.h); each entry is an element whose attribute
// "metainfo" names the event's class (any case) and whose other attributes
// are the event's, each written as it is (strings), in decimal (integers) or
// "True"/"False" (Booleans). The program only reads them. The classes, their
// attributes in writing order and their texts are the table of
// EvenementsSvcMaj.def; all are registered at start (InitialiserMessaging).
// Reading an attribute that is absent leaves its default (empty, 0, False);
// an integer attribute that is not a decimal integer, or a Boolean one that
// is neither an integer nor "True"/"False", raises EConvertError to the
// journal's reader. An element without "metainfo" gives no event; one whose
// "metainfo" names no event class gives none to the journal's reader
// (LireEvenementJournal).
//
// Errors. The service fails an operation by raising EResultat with one of
// the seven results below, which crosses the pipe and is raised again here:
// each writes TErreur's fields (its message) then its own, in the order of
// its constructor, with the binary formatter; its message is made from its
// own fields. A result cut short raises the formatter's EReadError.
//
// Threads: an event or a result belongs to one thread.
#pragma once

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "core/serialisation/EvenementJournal.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "core/serialisation/Resultat.h"

namespace ks {

struct TChaineRessource;

enum class TypeAttributEvenementSvcMaj : uint8_t { Chaine, Entier, Booleen };

struct TDescriptionAttributEvenementSvcMaj {
  const char16_t* Nom;
  TypeAttributEvenementSvcMaj Type;
};

// One line of the table.
struct TDescriptionEvenementSvcMaj {
  std::span<const TDescriptionAttributEvenementSvcMaj> Attributs;
  // The text of a Simple event, and the attributes it shows by index, in
  // order (-1: an empty text); nil for the Particulier ones.
  const TChaineRessource* Texte;
  std::span<const int8_t> Arguments;
};

// The common part of the events: the attribute values, in the order of the
// class's description. Self-freeing.
class TEvenementSvcMaj : public TObjetSerialisable, public virtual IEvenementJournal {
  KS_CLASSE_DECLAREE(TEvenementSvcMaj, TObjetSerialisable)
  KS_INTERFACES(IEvenementJournal, IFSSerialisableXml)
 public:
  // Raise EListError for a name the class has not, or of another type.
  QString Chaine(const QString& ANom) const;
  int32_t Entier(const QString& ANom) const;
  bool Booleen(const QString& ANom) const;
  void SetChaine(const QString& ANom, const QString& AValeur);
  void SetEntier(const QString& ANom, int32_t AValeur);
  void SetBooleen(const QString& ANom, bool AValeur);

  // The text of a Simple event formatted with its attributes.
  QString GetTexte() override;
  void EcrireDansElementXml(TNoeudXml& AElement) override;
  void LireDepuisElementXml(const TNoeudXml& AElement) override;

  const TDescriptionEvenementSvcMaj& Description() const { return FDescription; }

 protected:
  explicit TEvenementSvcMaj(const TDescriptionEvenementSvcMaj& ADescription);

 private:
  struct TValeur {
    QString Chaine;
    int32_t Entier = 0;
    bool Booleen = false;
  };
  size_t Indice(const QString& ANom, TypeAttributEvenementSvcMaj AType) const;

  const TDescriptionEvenementSvcMaj& FDescription;
  std::vector<TValeur> FValeurs;
};

#define KS_EVENEMENT_SVC_MAJ_Simple(Nom_)                                             \
  class TEvenement##Nom_ : public TEvenementSvcMaj {                                  \
    KS_CLASSE_DECLAREE(TEvenement##Nom_, TEvenementSvcMaj)                            \
   public:                                                                            \
    explicit TEvenement##Nom_(bool AutoLiberation = true);                            \
    static const TDescriptionEvenementSvcMaj& DescriptionClasse();                    \
  };
#define KS_EVENEMENT_SVC_MAJ_Particulier(Nom_)                                        \
  class TEvenement##Nom_ : public TEvenementSvcMaj {                                  \
    KS_CLASSE_DECLAREE(TEvenement##Nom_, TEvenementSvcMaj)                            \
   public:                                                                            \
    explicit TEvenement##Nom_(bool AutoLiberation = true);                            \
    static const TDescriptionEvenementSvcMaj& DescriptionClasse();                    \
    QString GetTexte() override;                                                      \
  };
#define KS_EVENEMENT_SVC_MAJ(Genre_, Nom_, ...) KS_EVENEMENT_SVC_MAJ_##Genre_(Nom_)
#include "messaging/miseajour/EvenementsSvcMaj.def"
#undef KS_EVENEMENT_SVC_MAJ
#undef KS_EVENEMENT_SVC_MAJ_Simple
#undef KS_EVENEMENT_SVC_MAJ_Particulier

// The event of a journal entry, for the journal's reader: nil when the
// element has no "metainfo", or one that names no event class (the reader
// shows the entry's own "MESSAGE" then); EConvertError for an attribute that
// does not read.
Ptr<IEvenementJournal> LireEvenementJournal(const TNoeudXml& AEntree);

// The classes of the table, in its order (48).
std::span<const TClass* const> ClassesEvenementsSvcMaj();
// Registers them and the seven errors with the meta-information registry.
void DeclarerMetaInfoEvenementsSvcMaj();

// ---------------------------------------------------------------------------
// Errors

struct IErreurTypeMimeNonValide : virtual IInterface {
  KS_INTERFACE(IErreurTypeMimeNonValide, "{B3317980-B416-4DBA-9815-494CE1999B4F}")
  // The content of the refused response (a proxy's page, say): outside text,
  // never to be run.
  virtual QString GetContenuReponse() = 0;

 protected:
  ~IErreurTypeMimeNonValide() = default;
};

// "La version %s n'est pas disponible."
class TSvcMajErreurVersionInexistante : public TErreur {
  KS_CLASSE_DECLAREE(TSvcMajErreurVersionInexistante, TErreur)
 public:
  explicit TSvcMajErreurVersionInexistante(bool AutoLiberation = true) : TErreur(true) {}
  explicit TSvcMajErreurVersionInexistante(const QString& AVersion);
  QString GetMessage() override;
  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  QString Version;
};

// "La version %s est déjà en cours de téléchargement."
class TSvcMajErreurVersionEnCours : public TErreur {
  KS_CLASSE_DECLAREE(TSvcMajErreurVersionEnCours, TErreur)
 public:
  explicit TSvcMajErreurVersionEnCours(bool AutoLiberation = true) : TErreur(true) {}
  explicit TSvcMajErreurVersionEnCours(const QString& AVersion);
  QString GetMessage() override;
  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  QString Version;
};

// The text of a TEvenementErrConnecWinHttp of that code.
class TSvcMajErreurConnecWinHttp : public TErreur {
  KS_CLASSE_DECLAREE(TSvcMajErreurConnecWinHttp, TErreur)
 public:
  explicit TSvcMajErreurConnecWinHttp(bool AutoLiberation = true) : TErreur(true) {}
  explicit TSvcMajErreurConnecWinHttp(int32_t ACodeErreurHttp);
  QString GetMessage() override;
  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  int32_t CodeErreurHttp = 0;
};

// "Le téléchargement a été annulé. La place disponible sur le lecteur %s est
// insuffisante (%d Mo restants)."
class TSvcMajErreurPlaceDisqueInsuffisante : public TErreur {
  KS_CLASSE_DECLAREE(TSvcMajErreurPlaceDisqueInsuffisante, TErreur)
 public:
  explicit TSvcMajErreurPlaceDisqueInsuffisante(bool AutoLiberation = true) : TErreur(true) {}
  TSvcMajErreurPlaceDisqueInsuffisante(int32_t APlaceLibreMo, const QString& ALecteur);
  QString GetMessage() override;
  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  int32_t PlaceLibreMo = 0;
  QString Lecteur;
};

// "Le Type Mime n'est pas valide : %s "; the response's content apart.
class TSvcMajErreurTypeMimeNonValide : public TErreur, public virtual IErreurTypeMimeNonValide {
  KS_CLASSE_DECLAREE(TSvcMajErreurTypeMimeNonValide, TErreur)
  KS_INTERFACES(IErreurTypeMimeNonValide)
 public:
  explicit TSvcMajErreurTypeMimeNonValide(bool AutoLiberation = true) : TErreur(true) {}
  TSvcMajErreurTypeMimeNonValide(const QString& ATypeMime, const QString& AContenuReponse);
  QString GetMessage() override;
  QString GetContenuReponse() override { return ContenuReponse; }
  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  QString TypeMime;
  QString ContenuReponse;
};

// "Le fichier reçu n'est pas correctement signe. Code Erreur : %s"
class TSvcMajErreurFichierNonSigne : public TErreur {
  KS_CLASSE_DECLAREE(TSvcMajErreurFichierNonSigne, TErreur)
 public:
  explicit TSvcMajErreurFichierNonSigne(bool AutoLiberation = true) : TErreur(true) {}
  explicit TSvcMajErreurFichierNonSigne(const QString& ACodeErreur);
  QString GetMessage() override;
  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  QString CodeErreur;
};

// "Un processus en exécution empêche le lancement de l'installation. %s "
class TSvcMajErreurInstallation : public TErreur {
  KS_CLASSE_DECLAREE(TSvcMajErreurInstallation, TErreur)
 public:
  explicit TSvcMajErreurInstallation(bool AutoLiberation = true) : TErreur(true) {}
  explicit TSvcMajErreurInstallation(const QString& ADetail);
  QString GetMessage() override;
  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  QString Detail;
};

}  // namespace ks
