/*
 * Gives the update service's journal events and errors their texts, their stored form and their
 * type declarations. The events come from one table, EvenementsSvcMaj.def, which is included
 * several times with KS_EVENEMENT_SVC_MAJ redefined to yield in turn the texts, the descriptions
 * with their constructors, the class list and the declarations. TEvenementSvcMaj works from such a
 * description: a value sits in FValeurs at the index of its attribute, and reading, writing and
 * formatting all rely on that match. The errors instead hold plain fields, written after the
 * TErreur part and read back in the same order, and rebuild their message from them.
 */
#include "messaging/miseajour/EvenementsSvcMaj.h"

#include <array>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/objects/MetaInfo.h"
#include "core/serialisation/Formatter.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/Xml.h"
#include "messaging/miseajour/TypesSvcMaj.h"

namespace ks {

// Takes the class name, then the attribute name, in the order Indice() passes them.
KS_CHAINE_RESSOURCE(EvenementsSvcMaj, AttributInconnu, "L'événement %s n'a pas d'attribut %s de ce type")

// The texts of the Simple events.
#define KS_EVENEMENT_SVC_MAJ_Simple(Nom_, Texte_) KS_CHAINE_RESSOURCE(EvenementsSvcMaj, Nom_, Texte_)
#define KS_EVENEMENT_SVC_MAJ_Particulier(Nom_, Texte_)
#define KS_EVENEMENT_SVC_MAJ(Genre_, Nom_, Texte_, ...) KS_EVENEMENT_SVC_MAJ_##Genre_(Nom_, Texte_)
#include "messaging/miseajour/EvenementsSvcMaj.def"
#undef KS_EVENEMENT_SVC_MAJ
#undef KS_EVENEMENT_SVC_MAJ_Simple
#undef KS_EVENEMENT_SVC_MAJ_Particulier

// Those of the two events that choose theirs.
KS_CHAINE_RESSOURCE(EvenementsSvcMaj, ChangOptDesactivation, "%s – Désactivation de la mise à jour automatique.")
KS_CHAINE_RESSOURCE(EvenementsSvcMaj, ChangOptSilencieuse, "%s – Activation de la mise à jour silencieuse à %d:%s.")
KS_CHAINE_RESSOURCE(EvenementsSvcMaj, ChangOptAutomatique, "%s – Activation de la mise à jour automatique.")
KS_CHAINE_RESSOURCE(EvenementsSvcMaj, LangueReussi, "Téléchargement réussi de %s vers %s")
KS_CHAINE_RESSOURCE(EvenementsSvcMaj, LangueEchecCode, "Echec téléchargement de %s. Message d'erreur : %s (code %s)")
KS_CHAINE_RESSOURCE(EvenementsSvcMaj, LangueEchec, "Echec téléchargement de %s. Message d'erreur : %s")
KS_CHAINE_RESSOURCE(EvenementsSvcMaj, LangueInattendue,
                    "Erreur inattendue lors du téléchargement de langues supplémentaires. Message d'erreur : %s")

KS_CHAINE_RESSOURCE(EvenementsSvcMaj, VersionInexistante, "La version %s n'est pas disponible.")
KS_CHAINE_RESSOURCE(EvenementsSvcMaj, VersionEnCours, "La version %s est déjà en cours de téléchargement.")
KS_CHAINE_RESSOURCE(EvenementsSvcMaj, PlaceDisqueInsuffisante,
                    "Le téléchargement a été annulé. La place disponible sur le lecteur %s est insuffisante (%d Mo "
                    "restants).")
KS_CHAINE_RESSOURCE(EvenementsSvcMaj, TypeMimeNonValide, "Le Type Mime n'est pas valide : %s ")
KS_CHAINE_RESSOURCE(EvenementsSvcMaj, FichierNonSigneCode, "Le fichier reçu n'est pas correctement signe. Code Erreur : %s")
KS_CHAINE_RESSOURCE(EvenementsSvcMaj, Installation, "Un processus en exécution empêche le lancement de l'installation. %s ")

// ---------------------------------------------------------------------------
// The table's descriptions

namespace {
using A = TypeAttributEvenementSvcMaj;

// The array takes its size from the number of entries, so an event without attributes gets an
// empty array.
template <class... T>
constexpr std::array<TDescriptionAttributEvenementSvcMaj, sizeof...(T)> ListeAttributs(T... AAttributs) {
  return {AAttributs...};
}
// The indices are stored as int8_t and point into the attribute list. A negative one is allowed
// and gives an empty argument in GetTexte().
template <class... T>
constexpr std::array<int8_t, sizeof...(T)> ListeArguments(T... AIndices) {
  return {int8_t(AIndices)...};
}
}  // namespace

// The empty u"" joined to the stringised name makes a UTF-16 literal: CHAINE(produit) gives
// u"produit" with the type Chaine. The name in the table is thus the exact XML attribute name,
// case included.
#define CHAINE(Nom_) TDescriptionAttributEvenementSvcMaj{u"" #Nom_, A::Chaine}
#define ENTIER(Nom_) TDescriptionAttributEvenementSvcMaj{u"" #Nom_, A::Entier}
#define BOOLEEN(Nom_) TDescriptionAttributEvenementSvcMaj{u"" #Nom_, A::Booleen}
// Carries a list with commas through one macro parameter: ARGUMENTS(0, 1) counts as a single
// argument in the table and becomes 0, 1 inside ListeArguments().
#define ARGUMENTS(...) __VA_ARGS__
// Stores the address of the text's function, not the text, so GetTexte() fetches the wording anew
// at each call.
#define KS_EVENEMENT_SVC_MAJ_TEXTE_Simple(Nom_) &EvenementsSvcMaj_RS_##Nom_
// Without a text the inherited GetTexte() returns an empty string, so an event of this genre needs
// its own.
#define KS_EVENEMENT_SVC_MAJ_TEXTE_Particulier(Nom_) nullptr
// Writes, for each table line, the description, the constructor and the class definition. The
// arrays and the description are static, so the reference handed to each event's base constructor
// stays valid for the whole run. The constructor ignores its bool.
#define KS_EVENEMENT_SVC_MAJ(Genre_, Nom_, Texte_, Arguments_, ...)                                       \
  const TDescriptionEvenementSvcMaj& TEvenement##Nom_::DescriptionClasse() {                              \
    static constexpr auto attributs = ListeAttributs(__VA_ARGS__);                                        \
    static constexpr auto arguments = ListeArguments(Arguments_);                                         \
    static const TDescriptionEvenementSvcMaj description{attributs, KS_EVENEMENT_SVC_MAJ_TEXTE_##Genre_(Nom_), \
                                                         arguments};                                      \
    return description;                                                                                   \
  }                                                                                                       \
  TEvenement##Nom_::TEvenement##Nom_(bool) : TEvenementSvcMaj(DescriptionClasse()) {}                    \
  KS_CLASSE_DEFINIE(TEvenement##Nom_)
#include "messaging/miseajour/EvenementsSvcMaj.def"
#undef KS_EVENEMENT_SVC_MAJ
#undef KS_EVENEMENT_SVC_MAJ_TEXTE_Simple
#undef KS_EVENEMENT_SVC_MAJ_TEXTE_Particulier
#undef ARGUMENTS
#undef CHAINE
#undef ENTIER
#undef BOOLEEN

// The classes come in the order of the table. The array is static because the returned span only
// points to it.
std::span<const TClass* const> ClassesEvenementsSvcMaj() {
#define KS_EVENEMENT_SVC_MAJ(Genre_, Nom_, ...) &TEvenement##Nom_::Class(),
  static const TClass* const classes[] = {
#include "messaging/miseajour/EvenementsSvcMaj.def"
  };
#undef KS_EVENEMENT_SVC_MAJ
  return classes;
}

// Declares the journal interface, then the events from the table, then the errors.
void DeclarerMetaInfoEvenementsSvcMaj() {
  DeclarerMetaInfoInterface<IEvenementJournal>();
#define KS_EVENEMENT_SVC_MAJ(Genre_, Nom_, ...) TEvenement##Nom_::Class().DeclarerMetaInfoClasse();
#include "messaging/miseajour/EvenementsSvcMaj.def"
#undef KS_EVENEMENT_SVC_MAJ
  // The errors are not in the table, so a new error class must be added by hand both here and in
  // the definitions at the end.
  TSvcMajErreurVersionInexistante::Class().DeclarerMetaInfoClasse();
  TSvcMajErreurConnecWinHttp::Class().DeclarerMetaInfoClasse();
  TSvcMajErreurInstallation::Class().DeclarerMetaInfoClasse();
  TSvcMajErreurVersionEnCours::Class().DeclarerMetaInfoClasse();
  TSvcMajErreurTypeMimeNonValide::Class().DeclarerMetaInfoClasse();
  TSvcMajErreurFichierNonSigne::Class().DeclarerMetaInfoClasse();
  TSvcMajErreurPlaceDisqueInsuffisante::Class().DeclarerMetaInfoClasse();
}

// ---------------------------------------------------------------------------
// Events

Ptr<IEvenementJournal> LireEvenementJournal(const TNoeudXml& AEntree) {
  // The entry names its own class; one without a name gives null rather than an exception.
  const QString nom = AEntree.Attribut(QStringLiteral("metainfo"));
  if (nom.isEmpty()) return nullptr;
  {
    // The lock covers the lookup and the check of the class, and is released at the end of this
    // block, before the object is built.
    TVerrouMetaInfo verrou;
    const Ptr<IMetaInfoClasse> meta = Supports<IMetaInfoClasse>(TSingletonMetaInfo::GetMetaInfoParNom(nom));
    // The name comes from the document, so only descendants of TEvenementSvcMaj are accepted. An
    // entry naming TSvcMajErreurInstallation gives null, although that class is declared too.
    if (!meta || !meta->GetClasse() || !meta->GetClasse()->InheritsFrom(&TEvenementSvcMaj::Class())) return nullptr;
  }
  return Supports<IEvenementJournal>(TFSSerialisationXml::DeserialiserDepuisXml(AEntree));
}

// One default value is made per attribute, so an index found in the description is also valid in
// FValeurs.
TEvenementSvcMaj::TEvenementSvcMaj(const TDescriptionEvenementSvcMaj& ADescription)
    : TObjetSerialisable(true), FDescription(ADescription), FValeurs(ADescription.Attributs.size()) {}

// Name and type must both match, and the comparison is case-sensitive. Asking for "produit" as an
// Entier therefore fails just like an unknown name.
size_t TEvenementSvcMaj::Indice(const QString& ANom, TypeAttributEvenementSvcMaj AType) const {
  for (size_t i = 0; i < FDescription.Attributs.size(); ++i) {
    const TDescriptionAttributEvenementSvcMaj& attribut = FDescription.Attributs[i];
    if (attribut.Type == AType && ANom == QStringView(attribut.Nom)) return i;
  }
  throw EListError(Format(EvenementsSvcMaj_RS_AttributInconnu(), ClassName(), ANom));
}

// An attribute never set gives the default of its value. A wrong name or type throws from Indice()
// instead of returning one.
QString TEvenementSvcMaj::Chaine(const QString& ANom) const { return FValeurs[Indice(ANom, A::Chaine)].Chaine; }
int32_t TEvenementSvcMaj::Entier(const QString& ANom) const { return FValeurs[Indice(ANom, A::Entier)].Entier; }
bool TEvenementSvcMaj::Booleen(const QString& ANom) const { return FValeurs[Indice(ANom, A::Booleen)].Booleen; }
void TEvenementSvcMaj::SetChaine(const QString& ANom, const QString& AValeur) {
  // The index is looked up first, so an unknown name throws and leaves the values as they were.
  FValeurs[Indice(ANom, A::Chaine)].Chaine = AValeur;
}
void TEvenementSvcMaj::SetEntier(const QString& ANom, int32_t AValeur) {
  FValeurs[Indice(ANom, A::Entier)].Entier = AValeur;
}
void TEvenementSvcMaj::SetBooleen(const QString& ANom, bool AValeur) {
  FValeurs[Indice(ANom, A::Booleen)].Booleen = AValeur;
}

// The arguments follow the order of the table's index list, not that of the attributes: with the
// attributes a, b and the list 1, 0, the text receives b, then a.
QString TEvenementSvcMaj::GetTexte() {
  if (!FDescription.Texte) return {};
  std::vector<TArgumentFormat> arguments;
  for (const int8_t indice : FDescription.Arguments) {
    // An index outside the values takes an empty text instead of being skipped, so the arguments
    // after it keep their place.
    if (indice < 0 || size_t(indice) >= FValeurs.size()) {
      arguments.emplace_back(QString());
      continue;
    }
    const TValeur& valeur = FValeurs[size_t(indice)];
    switch (FDescription.Attributs[size_t(indice)].Type) {
      case A::Chaine: arguments.emplace_back(valeur.Chaine); break;
      case A::Entier: arguments.emplace_back(valeur.Entier); break;
      case A::Booleen: arguments.emplace_back(valeur.Booleen ? QStringLiteral("True") : QStringLiteral("False")); break;
    }
  }
  const QString texte = (*FDescription.Texte)();
  // A translation that asks more than the event holds shows its text as it is.
  try {
    return FormatTableau(texte, arguments);
  } catch (const Exception&) {
    return texte;
  }
}

// Each attribute is written, even one still at its default, under the name and in the order of the
// description.
void TEvenementSvcMaj::EcrireDansElementXml(TNoeudXml& AElement) {
  for (size_t i = 0; i < FDescription.Attributs.size(); ++i) {
    const TDescriptionAttributEvenementSvcMaj& attribut = FDescription.Attributs[i];
    const QString nom = QString::fromUtf16(attribut.Nom);
    switch (attribut.Type) {
      case A::Chaine: AElement.SetAttribut(nom, FValeurs[i].Chaine); break;
      case A::Entier: AElement.SetAttribut(nom, QString::number(FValeurs[i].Entier)); break;
      case A::Booleen:
        // The same words as in GetTexte(), so a stored Booleen reads as it does in a text.
        AElement.SetAttribut(nom, FValeurs[i].Booleen ? QStringLiteral("True") : QStringLiteral("False"));
        break;
    }
  }
}

// The new values replace the old ones as a whole: an attribute absent from the element ends at its
// default, not at its former value. If a conversion throws, the event keeps what it held.
void TEvenementSvcMaj::LireDepuisElementXml(const TNoeudXml& AElement) {
  // Read whole before any value changes.
  std::vector<TValeur> lues(FValeurs.size());
  for (size_t i = 0; i < FDescription.Attributs.size(); ++i) {
    const TDescriptionAttributEvenementSvcMaj& attribut = FDescription.Attributs[i];
    const QString nom = QString::fromUtf16(attribut.Nom);
    // An entry without this attribute is still accepted.
    if (!AElement.AAttribut(nom)) continue;
    const QString texte = AElement.Attribut(nom);
    switch (attribut.Type) {
      case A::Chaine: lues[i].Chaine = texte; break;
      case A::Entier: lues[i].Entier = LireEntierSvcMaj(texte); break;
      case A::Booleen: lues[i].Booleen = LireBooleenSvcMaj(texte); break;
    }
  }
  // lues has the size of FValeurs, so the indices still match the description after the move.
  FValeurs = std::move(lues);
}

// majAuto is tested first: when it is false, heureFixe and horaire have no effect on the text.
QString TEvenementChangOpt::GetTexte() {
  const QString produit = Chaine(QStringLiteral("produit"));
  if (!Booleen(QStringLiteral("majAuto"))) return Format(EvenementsSvcMaj_RS_ChangOptDesactivation(), produit);
  if (!Booleen(QStringLiteral("heureFixe"))) return Format(EvenementsSvcMaj_RS_ChangOptAutomatique(), produit);
  const int32_t horaire = Entier(QStringLiteral("horaire"));
  // horaire counts minutes from midnight: 485 gives 485 / 60 = 8 and 485 % 60 = 5, shown as
  // "8:05". The zero is added for 0 to 9 only, so 490 gives "8:10".
  const int32_t minutes = horaire % 60;
  return Format(EvenementsSvcMaj_RS_ChangOptSilencieuse(), produit, horaire / 60,
                (minutes >= 0 && minutes < 10 ? QStringLiteral("0") : QString()) + QString::number(minutes));
}

// natureevenement chooses the text: 0 for a success, 1 for a failed download, 2 for an unexpected
// error, which does not name the url. Another number gives an empty text.
QString TEvenementTelechargementLangue::GetTexte() {
  const QString url = Chaine(QStringLiteral("url"));
  const QString erreur = Chaine(QStringLiteral("chaineerreur"));
  const QString code = Chaine(QStringLiteral("codehttp"));
  switch (Entier(QStringLiteral("natureevenement"))) {
    case 0: return Format(EvenementsSvcMaj_RS_LangueReussi(), url, Chaine(QStringLiteral("fichier")));
    case 1:
      // The code is mentioned only when there is one, so the text never ends with empty brackets.
      return code.isEmpty() ? Format(EvenementsSvcMaj_RS_LangueEchec(), url, erreur)
                            : Format(EvenementsSvcMaj_RS_LangueEchecCode(), url, erreur, code);
    case 2: return Format(EvenementsSvcMaj_RS_LangueInattendue(), erreur);
    default: return {};
  }
}

KS_CLASSE_DEFINIE(TEvenementSvcMaj)

// ---------------------------------------------------------------------------
// Errors

TSvcMajErreurVersionInexistante::TSvcMajErreurVersionInexistante(const QString& AVersion)
    : TErreur(Format(EvenementsSvcMaj_RS_VersionInexistante(), AVersion)), Version(AVersion) {}
// Rebuilt from Version rather than taken from the text given to TErreur, so the message agrees
// with the field after Deserialiser() has changed it. The other errors below do the same.
QString TSvcMajErreurVersionInexistante::GetMessage() {
  return Format(EvenementsSvcMaj_RS_VersionInexistante(), Version);
}
// The base part goes first, then the field. Nothing here marks the fields by name, so
// Deserialiser() has to read them in exactly this order.
void TSvcMajErreurVersionInexistante::Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TErreur::Serialiser(Formateur, Format);
  Formateur->EcrireString(Version);
}
void TSvcMajErreurVersionInexistante::Deserialiser(IFormatter* Formateur,
                                                   const TCustomFormatSerialisationClass& Format) {
  TErreur::Deserialiser(Formateur, Format);
  Formateur->LireString(Version);
}

TSvcMajErreurVersionEnCours::TSvcMajErreurVersionEnCours(const QString& AVersion)
    : TErreur(Format(EvenementsSvcMaj_RS_VersionEnCours(), AVersion)), Version(AVersion) {}
// Differs from the previous error in its wording only; both carry the version as text.
QString TSvcMajErreurVersionEnCours::GetMessage() { return Format(EvenementsSvcMaj_RS_VersionEnCours(), Version); }
void TSvcMajErreurVersionEnCours::Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TErreur::Serialiser(Formateur, Format);
  Formateur->EcrireString(Version);
}
void TSvcMajErreurVersionEnCours::Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TErreur::Deserialiser(Formateur, Format);
  Formateur->LireString(Version);
}

namespace {
// Borrows the wording of the table's event by filling a temporary one, so the journal and the
// error say the same thing. The table must keep an Entier named "codeErreur" on that event,
// otherwise SetEntier() throws while the error is being built.
QString TexteErreurConnecWinHttp(int32_t ACode) {
  const Ptr<TEvenementErrConnecWinHttp> evenement = Nouveau<TEvenementErrConnecWinHttp>();
  evenement->SetEntier(QStringLiteral("codeErreur"), ACode);
  return evenement->GetTexte();
}
}  // namespace

TSvcMajErreurConnecWinHttp::TSvcMajErreurConnecWinHttp(int32_t ACodeErreurHttp)
    : TErreur(TexteErreurConnecWinHttp(ACodeErreurHttp)), CodeErreurHttp(ACodeErreurHttp) {}
// Goes through the event again at each call, with the code that the field holds now.
QString TSvcMajErreurConnecWinHttp::GetMessage() { return TexteErreurConnecWinHttp(CodeErreurHttp); }
void TSvcMajErreurConnecWinHttp::Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TErreur::Serialiser(Formateur, Format);
  Formateur->EcrireInteger(CodeErreurHttp);
}
void TSvcMajErreurConnecWinHttp::Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TErreur::Deserialiser(Formateur, Format);
  Formateur->LireInteger(CodeErreurHttp);
}

// The constructor takes the free space first, but the text names the drive first: (12, "/var")
// reads "... sur le lecteur /var est insuffisante (12 Mo restants)."
TSvcMajErreurPlaceDisqueInsuffisante::TSvcMajErreurPlaceDisqueInsuffisante(int32_t APlaceLibreMo,
                                                                           const QString& ALecteur)
    : TErreur(Format(EvenementsSvcMaj_RS_PlaceDisqueInsuffisante(), ALecteur, APlaceLibreMo)),
      PlaceLibreMo(APlaceLibreMo),
      Lecteur(ALecteur) {}
QString TSvcMajErreurPlaceDisqueInsuffisante::GetMessage() {
  return Format(EvenementsSvcMaj_RS_PlaceDisqueInsuffisante(), Lecteur, PlaceLibreMo);
}
void TSvcMajErreurPlaceDisqueInsuffisante::Serialiser(IFormatter* Formateur,
                                                      const TCustomFormatSerialisationClass& Format) {
  TErreur::Serialiser(Formateur, Format);
  // The number comes before the drive in the stream, the reverse of the order in the text.
  Formateur->EcrireInteger(PlaceLibreMo);
  Formateur->EcrireString(Lecteur);
}
void TSvcMajErreurPlaceDisqueInsuffisante::Deserialiser(IFormatter* Formateur,
                                                        const TCustomFormatSerialisationClass& Format) {
  TErreur::Deserialiser(Formateur, Format);
  Formateur->LireInteger(PlaceLibreMo);
  Formateur->LireString(Lecteur);
}

// Only the type appears in the message. The response is kept whole in ContenuReponse, for a caller
// that wants to show or record it.
TSvcMajErreurTypeMimeNonValide::TSvcMajErreurTypeMimeNonValide(const QString& ATypeMime,
                                                               const QString& AContenuReponse)
    : TErreur(Format(EvenementsSvcMaj_RS_TypeMimeNonValide(), ATypeMime)),
      TypeMime(ATypeMime),
      ContenuReponse(AContenuReponse) {}
QString TSvcMajErreurTypeMimeNonValide::GetMessage() { return Format(EvenementsSvcMaj_RS_TypeMimeNonValide(), TypeMime); }
void TSvcMajErreurTypeMimeNonValide::Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TErreur::Serialiser(Formateur, Format);
  Formateur->EcrireString(TypeMime);
  // The response travels with the error, as received, so the client can present it on its own
  // side.
  Formateur->EcrireString(ContenuReponse);
}
void TSvcMajErreurTypeMimeNonValide::Deserialiser(IFormatter* Formateur,
                                                  const TCustomFormatSerialisationClass& Format) {
  TErreur::Deserialiser(Formateur, Format);
  Formateur->LireString(TypeMime);
  Formateur->LireString(ContenuReponse);
}

TSvcMajErreurFichierNonSigne::TSvcMajErreurFichierNonSigne(const QString& ACodeErreur)
    : TErreur(Format(EvenementsSvcMaj_RS_FichierNonSigneCode(), ACodeErreur)), CodeErreur(ACodeErreur) {}
QString TSvcMajErreurFichierNonSigne::GetMessage() {
  return Format(EvenementsSvcMaj_RS_FichierNonSigneCode(), CodeErreur);
}
// The code is kept and sent as text, not as a number.
void TSvcMajErreurFichierNonSigne::Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TErreur::Serialiser(Formateur, Format);
  Formateur->EcrireString(CodeErreur);
}
void TSvcMajErreurFichierNonSigne::Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TErreur::Deserialiser(Formateur, Format);
  Formateur->LireString(CodeErreur);
}

TSvcMajErreurInstallation::TSvcMajErreurInstallation(const QString& ADetail)
    : TErreur(Format(EvenementsSvcMaj_RS_Installation(), ADetail)), Detail(ADetail) {}
// The detail is followed by a space that belongs to the text: "KsServeur" gives a message ending
// in "KsServeur ", which comparisons must include.
QString TSvcMajErreurInstallation::GetMessage() { return Format(EvenementsSvcMaj_RS_Installation(), Detail); }
void TSvcMajErreurInstallation::Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TErreur::Serialiser(Formateur, Format);
  Formateur->EcrireString(Detail);
}
void TSvcMajErreurInstallation::Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TErreur::Deserialiser(Formateur, Format);
  Formateur->LireString(Detail);
}

// One definition for each error class, matching the declarations made in
// DeclarerMetaInfoEvenementsSvcMaj(). The event classes get theirs from the table's macro.
KS_CLASSE_DEFINIE(TSvcMajErreurVersionInexistante)
KS_CLASSE_DEFINIE(TSvcMajErreurVersionEnCours)
KS_CLASSE_DEFINIE(TSvcMajErreurConnecWinHttp)
KS_CLASSE_DEFINIE(TSvcMajErreurPlaceDisqueInsuffisante)
KS_CLASSE_DEFINIE(TSvcMajErreurTypeMimeNonValide)
KS_CLASSE_DEFINIE(TSvcMajErreurFichierNonSigne)
KS_CLASSE_DEFINIE(TSvcMajErreurInstallation)

}  // namespace ks
