// Fuzz target of the reading of a unit file of the units folder: any bytes
// give the maker's service or not; a service read has the title its
// description gave; a unit written from what was read reads back the same.
#include "core/testing/Fuzz.h"
#include "programme/ServiceSysteme.h"

KS_FUZZ(ServiceSysteme) {
  using namespace ks;
  TypeInfosServiceNT infos;
  if (!LireUniteServiceNT(fuzz::Octets(Donnees, Taille), infos)) return;
  KS_FUZZ_VERIFIER(infos.Description == QStringLiteral("Quarn - ") + infos.Titre);
  // A title with no line break, written into a unit, reads back.
  if (infos.Titre.contains(u'\n') || infos.Titre.contains(u'\r') || infos.Titre != infos.Titre.trimmed()) return;
  TypeParametresServiceNT p;
  p.Identifiant = QStringLiteral("SERVEURKS1200Service");
  p.Titre = infos.Titre;
  p.Executable = QStringLiteral("/usr/bin/KsServeur");
  p.Parametres = {QStringLiteral("-Serveur"), infos.Titre};
  TypeInfosServiceNT relu;
  KS_FUZZ_VERIFIER(LireUniteServiceNT(TexteUniteServiceNT(p, QStringLiteral("ksserveur")).toUtf8(), relu));
  KS_FUZZ_VERIFIER(relu.Titre == infos.Titre);
}

KS_FUZZ_GRAINES(ServiceSysteme) {
  Graines.append(QByteArrayLiteral("[Unit]\nDescription=Quarn - Serveur KS120 Lyc\xc3\xa9""e 100%%\n[Service]\n"
                                   "ExecStart=\"/usr/bin/KsServeur\" \"-Serveur\" \"a \\\"b\\\" $$x\" -svc\n"));
  Graines.append(QByteArrayLiteral("[Service]\nExecStart=\"\\\n[Unit]\nDescription=Quarn - \n"));
}
