// Fuzz target of what comes from outside in a scan: any bytes, as the
// header of an ICAP server's answer, give a result or nil without crash (the
// answer kept without its blank line), and as a scan result read from the
// network, read and written again the same.
#include "core/testing/Fuzz.h"
#include "core/testing/FuzzObjetsEnPlace.h"
#include "programme/AnalyseAntiVirusSse.h"

KS_FUZZ_GRAINES(AnalyseAntiVirusSse) {
  using namespace ks;
  Graines.append(QByteArrayLiteral("\x01ICAP/1.0 204 Unmodified\r\n\r\n"));
  Graines.append(QByteArrayLiteral("\x01ICAP/1.0 200 OK\r\nX-Infection-Found: Type=0; Threat=EICAR Test String;\r\n\r\n"));
  Ptr<TResultatSse> r = Nouveau<TResultatSse>();
  r->SetNomServeur(QStringLiteral("sse"));
  r->SetNature(TypeNatureResultatSse::sseEchecAnalyseReponse);
  r->SetReponse(QStringLiteral("ICAP/1.0 500 x"));
  Graines.append(QByteArray(1, '\x02') + fuzz::EcrireObjetEnPlace(r.get()));
}

KS_FUZZ(AnalyseAntiVirusSse) {
  using namespace ks;
  if (Taille == 0) return;
  const QByteArray octets = fuzz::Octets(Donnees + 1, Taille - 1);
  if (Donnees[0] & 1) {
    TypeParametresSse p = ParametresSseParDefaut();
    const Ptr<IResultatSse> r = InterpreterReponseSse(octets, QStringLiteral("f"), p);
    if (r) {
      KS_FUZZ_VERIFIER(!r->GetReponse().contains(QStringLiteral("\r\n\r\n")));
      KS_FUZZ_VERIFIER(!r->GetMessage().isEmpty());
    }
    return;
  }
  Ptr<TResultatSse> lu = Nouveau<TResultatSse>();
  if (!fuzz::LireObjetEnPlace(lu.get(), octets)) return;
  const QByteArray ecrit = fuzz::EcrireObjetEnPlace(lu.get());
  Ptr<TResultatSse> relu = Nouveau<TResultatSse>();
  KS_FUZZ_VERIFIER(fuzz::LireObjetEnPlace(relu.get(), ecrit));
  KS_FUZZ_VERIFIER(fuzz::EcrireObjetEnPlace(relu.get()) == ecrit);
}
