// A DLL that is no module: it lacks CreateComponent.
extern "C" __declspec(dllexport) int SomethingElse()
{
    return 1;
}
