// Fuzz target of the readers of service descriptions and of parameter values.
// The first byte chooses: 0, the rest is read as a description (read, written,
// read again: the second writing has the first one's bytes); n > 0, the rest
// is read as the value of parameter n - 1 (modulo their count) of one test
// method holding every kind of value, into a container, then written, read
// back and written again to the same bytes. Refusals are exceptions of the
// program, never a crash, a leak or an allocation the bytes do not pay for.
#include "core/invocation/InfoServiceInvocable.h"
#include "core/objects/TableauBooleens.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"
#include "core/testing/TypesEssaiDescriptions.h"

namespace {

using namespace ks;

// The order of this table is part of the input format: the first byte of an input selects a
// parameter by position, and the array valeurs in the seeds follows the same order, after the
// result. A parameter added here needs its value at the same place there, and it shifts the
// meaning of existing inputs.
constexpr TDeclarationParametre ParametresFuzzDescriptions[] = {
    {"AEntier", {}, &TypeInfo<int32_t>},
    {"ABooleen", {}, &TypeInfo<bool>},
    {"AEtendu", {}, &TypeInfo<Extended>},
    {"ACouleur", {}, &TypeInfo<TypeCouleurEssai>},
    {"ASemaines", {TypeDrapeauParametre::pfConst}, &TypeInfo<TypeSemainesEssai>},
    {"AHeures", {TypeDrapeauParametre::pfConst}, &TypeInfo<TypeHeuresEssai>},
    {"AGuid", {TypeDrapeauParametre::pfConst}, &TypeInfo<TGUID>},
    {"AQuantite", {TypeDrapeauParametre::pfConst}, &TypeInfo<TypeQuantiteViolation>},
    {"ATexte", {TypeDrapeauParametre::pfConst}, &TypeInfo<QString>},
    {"AFiche", {TypeDrapeauParametre::pfConst}, &TypeInfo<TypeFicheEssai>},
    {"AFiches", {TypeDrapeauParametre::pfConst}, &TypeInfo<TFichesEssai>},
    {"ATrois", {TypeDrapeauParametre::pfConst}, &TypeInfo<TTroisTextesEssai>},
    {"ANombres", {TypeDrapeauParametre::pfConst}, &TypeInfo<TCardinalDynArray>},
    {"ABooleens", {TypeDrapeauParametre::pfConst}, &TypeInfo<TBooleanDynArray>},
    {"ANumeros", {TypeDrapeauParametre::pfConst, TypeDrapeauParametre::pfArray}, &TypeInfo<uint32_t>},
    {"ATextes", {TypeDrapeauParametre::pfArray}, &TypeInfo<QString>},
    {"AFichesOuvertes", {TypeDrapeauParametre::pfArray}, &TypeInfo<TypeFicheEssai>},
    {"AResultat", {}, &TypeInfo<Ptr<IResultat>>},
    {"AObjet", {}, &TypeInfo<TObjetEssai*>},
};
// The result type matters too: it adds one description ahead of the 19 declared parameters, so the
// method offers 20 kinds of value to choose from.
constexpr TDeclarationMethode MethodesFuzzDescriptions[] = {
    {"Valeurs", &TypeInfo<TypeFicheEssai>, ParametresFuzzDescriptions, int32_t(std::size(ParametresFuzzDescriptions))}};
constexpr TDeclarationInterface DeclarationFuzzDescriptions{
    {0x5D8A2C41, 0x9E37, 0x4B6F, {0xA0, 0xC5, 0x1F, 0x7E, 0x3B, 0x9D, 0x2A, 0x69}},
    "IServiceFuzzDescriptions", nullptr, MethodesFuzzDescriptions, 1};

// Built at the first call and then shared by the inputs that follow, so nothing may change it. The
// class of AObjet is declared before the description is built, because its values are objects that
// a stream names by class.
TInfoServiceInvocable& DescriptionFuzz() {
  static Ptr<TInfoServiceInvocableAuto> description = [] {
    TObjetEssai::Class().DeclarerMetaInfoClasse();
    return Nouveau<TInfoServiceInvocableAuto>(&DeclarationFuzzDescriptions);
  }();
  return *description;
}

struct TBancFuzzDescriptions {
  // Declared before Formateur because members are initialised in this order, and the formatter
  // receives this pointer. The bench never deletes the stream itself: it hands it to the
  // formatter.
  TMemoryStream* Flux;
  Detenu<TBinaryFormatter> Formateur;
  explicit TBancFuzzDescriptions(QByteArray AOctets = {})
      : Flux(new TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end()))),
        Formateur(NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, Flux)) {}
  // Copies the whole stream from its beginning, wherever the current position is, so the result
  // stays valid once the bench is gone.
  QByteArray Octets() const { return QByteArray(reinterpret_cast<const char*>(Flux->Memory()), qsizetype(Flux->Size())); }
};

// Reads the description; on success, writes, reads and writes it again.
void FuzzDescription(const QByteArray& AOctets) {
  Ptr<TInfoServiceInvocable> lue = Nouveau<TInfoServiceInvocable>();
  try {
    TBancFuzzDescriptions lecture(AOctets);
    // The first reading alone stands in the try, since arbitrary bytes may well be refused. An
    // error that is not an Exception, such as std::bad_alloc, goes through.
    lue->Deserialiser(lecture.Formateur.get(), TFSTout::Class());
  } catch (const Exception&) {
    return;
  }
  // From here on nothing is caught: a description that was accepted must be writable and readable
  // again, and an exception now leaves the target as a failure.
  TBancFuzzDescriptions premiere;
  lue->Serialiser(premiere.Formateur.get(), TFSTout::Class());
  Ptr<TInfoServiceInvocable> relue = Nouveau<TInfoServiceInvocable>();
  TBancFuzzDescriptions relecture(premiere.Octets());
  relue->Deserialiser(relecture.Formateur.get(), TFSTout::Class());
  TBancFuzzDescriptions seconde;
  relue->Serialiser(seconde.Formateur.get(), TFSTout::Class());
  // The two writings are compared, not the input, which may hold the same content in another form
  // or have bytes left over after the description.
  KS_FUZZ_VERIFIER(seconde.Octets() == premiere.Octets());
}

// Reads one value into a container; on success, writes it, reads it back and writes it again.
void FuzzValeur(TInfoParametreServiceInvocable* AParametre, const QByteArray& AOctets) {
  // The container owns what the reading puts in it and has no owner of its own here, so the
  // refusal path and the normal path both destroy it by hand, value included.
  TConteneurParametre* conteneur = AParametre->CreerConteneurEx();
  try {
    TBancFuzzDescriptions lecture(AOctets);
    AParametre->FormateurVersConteneurEx(conteneur, lecture.Formateur.get(), false);
  } catch (const Exception&) {
    AParametre->DetruireConteneurEx(conteneur, true);
    return;
  }
  TBancFuzzDescriptions premiere;
  AParametre->ConteneurVersFormateurEx(conteneur, premiere.Formateur.get(), false);
  AParametre->DetruireConteneurEx(conteneur, true);
  // A new container, so that nothing left from the first value can stand in for a part the second
  // reading missed.
  conteneur = AParametre->CreerConteneurEx();
  TBancFuzzDescriptions relecture(premiere.Octets());
  AParametre->FormateurVersConteneurEx(conteneur, relecture.Formateur.get(), false);
  TBancFuzzDescriptions seconde;
  AParametre->ConteneurVersFormateurEx(conteneur, seconde.Formateur.get(), false);
  AParametre->DetruireConteneurEx(conteneur, true);
  // Example: the input 03 02 selects ABooleen, reads 02 as true and writes 01; read again, it
  // gives 01 once more. The input byte 02 itself is not expected back.
  KS_FUZZ_VERIFIER(seconde.Octets() == premiere.Octets());
}

}  // namespace

KS_FUZZ(InfoServiceInvocable) {
  // The selector byte must exist. With an empty input the size below would be -1, which QByteArray
  // takes as a request to look for a terminating zero.
  if (Taille == 0) return;
  const QByteArray reste(reinterpret_cast<const char*>(Donnees) + 1, qsizetype(Taille) - 1);
  // Numbers 0 to 2 are the methods of IInterface, so 3 is the first declared one, Valeurs.
  TInfoMethodeServiceInvocable* methode = DescriptionFuzz().GetInfoMethodeDIndice(3);
  if (Donnees[0] == 0) {
    FuzzDescription(reste);
    return;
  }
  // With 20 descriptions, byte 1 gives index 0 (the result), 20 gives 19 (AObjet), 21 starts again
  // at 0 and 255 gives 254 % 20 = 14 (ABooleens).
  FuzzValeur(methode->GetIEmeInfoParametre((Donnees[0] - 1) % methode->NombreParametres()), reste);
}

KS_FUZZ_GRAINES(InfoServiceInvocable) {
  using namespace ks;
  TBancFuzzDescriptions description;
  DescriptionFuzz().Serialiser(description.Formateur.get(), TFSTout::Class());
  Graines.append(QByteArray(1, '\0') + description.Octets());
  // A value of each parameter.
  TInfoMethodeServiceInvocable* methode = DescriptionFuzz().GetInfoMethodeDIndice(3);
  TypeFicheEssai fiche{7, QStringLiteral("é"), 1.5, TypeCouleurEssai::ceVert};
  TFichesEssai fiches{fiche, fiche};
  TTroisTextesEssai trois{QStringLiteral("a"), QStringLiteral("b"), {}};
  TCardinalDynArray nombres{1, 2, 3};
  TBooleanDynArray booleens{true, false, true};
  const uint32_t numeros[] = {4, 5};
  // An open array is passed as an address and an element count; the elements stay in the local
  // array, which must live until the loop below has written them.
  const TypeTableauOuvert ouvertNumeros{numeros, 2};
  const QString textes[] = {QStringLiteral("x")};
  const TypeTableauOuvert ouvertTextes{textes, 1};
  const TypeTableauOuvert ouvertFiches{fiches.data(), fiches.size()};
  Ptr<IResultat> resultat = Nouveau<TErreur>(QStringLiteral("erreur"));
  TObjetEssai objet;
  objet.Valeur = 9;
  // The serialiser takes the address of a value, and the value of an object parameter is itself a
  // pointer, hence this variable between the two.
  TObjetEssai* pointeurObjet = &objet;
  const int32_t entier = -1;
  const bool booleen = true;
  const Extended etendu = 2.5L;
  const TypeCouleurEssai couleur = TypeCouleurEssai::ceBleu;
  const TypeSemainesEssai semaines{1, 52};
  const TypeHeuresEssai heures{3};
  const TGUID guid = DeclarationFuzzDescriptions.Guid;
  const TypeQuantiteViolation quantite{1, 2};
  const QString texte = QStringLiteral("texte");
  // One address per description, in description order: the result first, then the declared
  // parameters. The loop indexes it without a check, so its length must follow the table of
  // parameters.
  const void* valeurs[] = {&fiche,   &entier,  &booleen, &etendu,       &couleur,      &semaines,     &heures,
                           &guid,    &quantite, &texte,  &fiche,        &fiches,       &trois,        &nombres,
                           &booleens,      &ouvertNumeros, &ouvertTextes, &ouvertFiches, &resultat, &pointeurObjet};
  for (int32_t i = 0; i < methode->NombreParametres(); ++i) {
    TBancFuzzDescriptions valeur;
    methode->GetIEmeInfoParametre(i)->Serialisateur->EcrireValeur(valeur.Formateur.get(), valeurs[i]);
    // The reverse of the selection made by the target: description i is reached by byte i + 1,
    // since 0 means a whole description.
    Graines.append(QByteArray(1, char(i + 1)) + valeur.Octets());
  }
}
